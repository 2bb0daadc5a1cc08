// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing surface: BitBlt's raster operations and clipping, the status
// text, and pictures loaded from files.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QDir>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "platform/desktop/draw/Blit.h"
#include "platform/desktop/draw/GlyphText.h"
#include "platform/desktop/draw/PictureCache.h"
#include "platform/desktop/draw/PictureHolders.h"
#include "platform/desktop/app/QtPlatform.h"
#include "platform/desktop/draw/Surface.h"

namespace kelda::qt {
namespace {

// Checks the drawing from single pixels up to whole files. The blit tests run BlitImage on small
// numbered pictures, whose result is turned into text to compare, and then against QPainter as the
// reference. The surface tests count pixels around printed lines and compare glyph drawing with
// Qt's own. The picture tests write their files into a temporary folder and load them through the
// platform or the cache, and the last ones look at the sprite holders. The default locale outlives
// a test, so the test that changes it puts it back.
constexpr QRgb kGround = 0xFFF0F0F0;

// A 3 x 3 source whose pixels are numbered 1 … 9 row by row.
QImage NumberedSource() {
    // The number sits in the lowest byte, the blue one: row 2, column 0 holds 2 * 3 + 0 + 1 = 7.
    // Alpha is full, as pixel() reports it for this format.
    QImage src(3, 3, QImage::Format_RGB32);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) src.setPixel(c, r, 0xFF000000u + static_cast<QRgb>(r * 3 + c + 1));
    return src;
}

// The destination as text: '.' for untouched ground, the source's number otherwise.
std::vector<std::string> Rows(const QImage& dst) {
    std::vector<std::string> rows;
    for (int r = 0; r < dst.height(); ++r) {
        std::string row;
        for (int c = 0; c < dst.width(); ++c) {
            QRgb p = dst.pixel(c, r);
            // The whole colour is compared with the ground first; after that the low byte alone
            // gives the digit, which works for the numbers 1 to 9.
            row += p == kGround ? '.' : static_cast<char>('0' + (p & 0xFF));
        }
        rows.push_back(row);
    }
    return rows;
}

// x, y, w and h are the rectangle asked for in the destination, sx and sy the source point that
// belongs at its top-left corner. The expected rows describe a destination 4 wide and 3 high.
struct ClipCase {
    const char* what;
    int x, y, w, h, sx, sy;
    std::vector<std::string> expected;
};

TEST(QtPlatformBlit, CopiesOnlyWhatLiesInsideBothPictures) {
    // Clipping on one side must shift the other along with it. With the source point at -1 and x =
    // 1, column 1 would show source column -1 and stays ground, while columns 2 and 3 show 1 and
    // 2. An empty or negative size draws nothing.
    const ClipCase cases[] = {
        {"whole source", 0, 0, 3, 3, 0, 0, {"123.", "456.", "789."}},
        {"off the left edge", -1, 0, 3, 3, 0, 0, {"23..", "56..", "89.."}},
        {"off the right and bottom edges", 2, 1, 3, 3, 0, 0, {"....", "..12", "..45"}},
        {"wider than the source", 0, 0, 4, 3, 1, 0, {"23..", "56..", "89.."}},
        {"source point left of the source", 1, 0, 3, 2, -1, 0, {"..12", "..45", "...."}},
        {"source point low in the source", 0, 0, 3, 3, 0, 2, {"789.", "....", "...."}},
        {"parked far outside", -100, -100, 3, 3, 0, 0, {"....", "....", "...."}},
        {"beyond the bottom", 0, 500, 3, 3, 0, 0, {"....", "....", "...."}},
        {"zero width", 0, 0, 0, 3, 0, 0, {"....", "....", "...."}},
        {"negative height", 0, 0, 3, -2, 0, 0, {"....", "....", "...."}},
    };
    const QImage src = NumberedSource();
    for (const ClipCase& c : cases) {
        // A new destination for each case, so no pixels of the case before can fill a gap.
        QImage dst(4, 3, QImage::Format_RGB32);
        dst.fill(kGround);
        BlitImage(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy, RasterOp::SRCCOPY);
        EXPECT_EQ(Rows(dst), c.expected) << c.what;
    }
}

TEST(QtPlatformBlit, AndAndOrWorkBitwiseOnTheColour) {
    struct OpCase {
        RasterOp op;
        QRgb dst, src, expected;
    };
    // Worked byte by byte: 12 and 0F give 02, F0 and 0F give 00, A5 and FF give A5, hence 0200A5.
    // Or gives 1F, FF and FF. Alpha stays full in each result.
    const OpCase cases[] = {
        {RasterOp::SRCCOPY, 0xFF12F0A5, 0xFF0F0FFF, 0xFF0F0FFF},
        {RasterOp::SRCAND, 0xFF12F0A5, 0xFF0F0FFF, 0xFF0200A5},
        {RasterOp::SRCPAINT, 0xFF12F0A5, 0xFF0F0FFF, 0xFF1FFFFF},
        // A sprite pair: white mask ground keeps the scene, black image ground adds nothing.
        {RasterOp::SRCAND, 0xFF12F0A5, 0xFFFFFFFF, 0xFF12F0A5},
        {RasterOp::SRCPAINT, 0xFF12F0A5, 0xFF000000, 0xFF12F0A5},
    };
    for (const OpCase& c : cases) {
        QImage dst(1, 1, QImage::Format_RGB32), src(1, 1, QImage::Format_RGB32);
        dst.setPixel(0, 0, c.dst);
        src.setPixel(0, 0, c.src);
        BlitImage(dst, 0, 0, 1, 1, src, 0, 0, c.op);
        EXPECT_EQ(dst.pixel(0, 0), c.expected) << RasterOpName(c.op) << std::hex << " " << c.dst << " " << c.src;
    }
}

// The blit does on the picture's rows what QPainter's copy and raster
// operations do; it only saves the painter's cost per sprite.
TEST(QtPlatformBlit, MatchesQPaintersRasterOperations) {
    // A repeatable generator: the same seed gives the same picture on each run, so a failure can
    // be reproduced. The multiplication wraps at 32 bits, and the shift drops the lowest byte,
    // since the low bits of such a generator repeat after short cycles.
    auto noise = [](int w, int h, quint32 seed) {
        QImage img(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                seed = seed * 1664525u + 1013904223u;
                img.setPixel(x, y, 0xFF000000u | (seed >> 8));
            }
        return img;
    };
    const QImage src = noise(55, 55, 7);
    // One rectangle lies inside, one runs off the top left, one runs off the bottom right (600 +
    // 55 is past 634, 420 + 55 past 460), and one is wider than the 55-pixel source.
    const QRect rects[] = {{0, 0, 55, 55}, {-20, -30, 55, 55}, {600, 420, 55, 55}, {10, 10, 70, 20}};
    const QPoint sources[] = {{0, 0}, {5, 9}, {-4, -6}};
    for (RasterOp op : {RasterOp::SRCCOPY, RasterOp::SRCAND, RasterOp::SRCPAINT}) {
        for (const QRect& r : rects) {
            for (const QPoint& sp : sources) {
                QImage ours = noise(634, 460, 99);
                // Both pictures start from the same noise, so pixels outside the drawn part are
                // compared too, and a write beyond the clipped area shows up.
                QImage theirs = ours.copy();
                BlitImage(ours, r.x(), r.y(), r.width(), r.height(), src, sp.x(), sp.y(), op);
                // The reference clips the source first and then moves the target by what was cut
                // off. From (-4, -6) with 55 x 55 there remain 51 x 49 pixels at (0, 0), drawn 4
                // to the right and 6 further down.
                QRect from = QRect(sp, r.size()).intersected(src.rect());
                QPainter painter(&theirs);
                painter.setCompositionMode(op == RasterOp::SRCAND     ? QPainter::RasterOp_SourceAndDestination
                                           : op == RasterOp::SRCPAINT ? QPainter::RasterOp_SourceOrDestination
                                                                      : QPainter::CompositionMode_Source);
                if (!from.isEmpty()) painter.drawImage(r.topLeft() + from.topLeft() - sp, src, from);
                painter.end();
                EXPECT_TRUE(ours == theirs) << RasterOpName(op) << " at " << r.x() << "," << r.y() << " from "
                                            << sp.x() << "," << sp.y();
            }
        }
    }
}

TEST(QtPlatformBlit, MaskThenImageDrawsTheSpriteOverTheScene) {
    // A 2 x 1 sprite: left pixel red on the sprite, right pixel ground.
    QImage mask(2, 1, QImage::Format_RGB32), image(2, 1, QImage::Format_RGB32);
    mask.setPixel(0, 0, 0xFF000000);
    mask.setPixel(1, 0, 0xFFFFFFFF);
    image.setPixel(0, 0, 0xFFFF0000);
    image.setPixel(1, 0, 0xFF000000);
    QImage scene(2, 1, QImage::Format_RGB32);
    scene.fill(0xFF3366AA);
    // The mask has to come first: it blackens the left pixel, and the image then adds red to
    // black. The other way round, the mask would wipe out the red just drawn and leave a black
    // sprite. On the right, white keeps 3366AA and black adds nothing to it.
    BlitImage(scene, 0, 0, 2, 1, mask, 0, 0, RasterOp::SRCAND);
    BlitImage(scene, 0, 0, 2, 1, image, 0, 0, RasterOp::SRCPAINT);
    EXPECT_EQ(scene.pixel(0, 0), 0xFFFF0000);
    EXPECT_EQ(scene.pixel(1, 0), 0xFF3366AA);
}

TEST(QtPlatformSurface, StatusLinesStackFromTheCursorInGreenWithoutABox) {
    Surface surface;
    // Red shares no colour channel with the green of the text, so text, untouched ground and
    // anything in between can be told apart.
    const QRgb red = 0xFFFF0000;
    QImage scene(Surface::kWidth, Surface::kHeight, QImage::Format_RGB32);
    scene.fill(red);
    surface.Blit(0, 0, Surface::kWidth, Surface::kHeight, scene, 0, 0, RasterOp::SRCCOPY);

    const int h = surface.LineHeight();
    // Nineteen lines a tick must fit the playfield.
    EXPECT_LE(19 * h, Surface::kHeight) << "line height " << h;

    surface.SetTextCursor(0, 0);
    surface.PrintLine("PLAYER 1:");
    EXPECT_EQ(surface.CurrentX(), 0);
    EXPECT_EQ(surface.CurrentY(), h);
    surface.PrintLine("");  // only moves on
    EXPECT_EQ(surface.CurrentY(), 2 * h);
    surface.SetTextCursor(40, 3 * h);
    // Begun at x = 40, yet the cursor goes back to 0 afterwards: a moved cursor holds for one line
    // and is not a margin.
    surface.PrintLine("SCORE - 0");
    EXPECT_EQ(surface.CurrentX(), 0);
    EXPECT_EQ(surface.CurrentY(), 4 * h);

    const QImage& img = surface.Image();
    // The loops include bottom() and right(), because QRect gives the last row and column inside
    // the area, not the ones after it. A test's true counts as 1.
    auto countIn = [&](QRect area, auto test) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) n += test(img.pixel(x, y));
        return n;
    };
    auto green = [](QRgb p) { return p == qRgb(0, 255, 0); };
    auto notRed = [&](QRgb p) { return p != red; };
    // Uses the surface's own font on its own picture, so the widths are those of the lines as
    // drawn.
    QFontMetrics metrics(surface.Font(), &img);
    int width1 = metrics.horizontalAdvance(QStringLiteral("PLAYER 1:"));
    int width3 = metrics.horizontalAdvance(QStringLiteral("SCORE - 0"));

    // Text where the cursor stood, in pure green, between red that stays red.
    EXPECT_GT(countIn(QRect(0, 0, width1, h), green), 20);
    // More than half of the line's area is still red, which a filled box behind the letters would
    // not leave.
    EXPECT_GT(countIn(QRect(0, 0, width1, h), [&](QRgb p) { return p == red; }), width1 * h / 2);
    EXPECT_GT(countIn(QRect(40, 3 * h, width3, h), green), 20);
    // Nothing anywhere else: not beside the lines, not on the empty line,
    // not left of the moved cursor.
    EXPECT_EQ(countIn(QRect(width1 + 4, 0, Surface::kWidth - width1 - 4, 3 * h), notRed), 0);
    // Ends at 38, two pixels short of the cursor at 40, for the same reason.
    EXPECT_EQ(countIn(QRect(0, 3 * h, 38, h), notRed), 0);
    EXPECT_EQ(countIn(QRect(0, 4 * h, Surface::kWidth, Surface::kHeight - 4 * h), notRed), 0);
}

// The status lines from glyphs are the very pixels Qt draws them with, on a
// busy ground, at the cursor places the tick uses and off the edges, the
// first time and when they come again.
TEST(QtPlatformSurface, StatusLinesFromGlyphsAreThePixelsQtDraws) {
    QImage ground(QStringLiteral(KELDA_BUILD_DIR "/KELDABG3.gif"));
    ASSERT_FALSE(ground.isNull());
    // Brought to the 32-bit format and cut to the surface's size, so that the lines placed over an
    // edge run off the picture just as they would in the window.
    ground = ground.convertToFormat(QImage::Format_RGB32).copy(0, 0, Surface::kWidth, Surface::kHeight);
    Surface surface;
    const QColor green(0, 255, 0);
    GlyphText glyphs(surface.Font(), green);
    // Stops here if the glyphs cannot match Qt on this system, since the comparisons below would
    // then mean nothing.
    ASSERT_TRUE(glyphs.Exact()) << "glyph drawing is not in use on this system";
    struct Case {
        int x, y;
        const char* text;
    };
    // Negative places and those near the right and bottom edges cut letters in two. The last text
    // runs through punctuation and through pairs such as AV, whose distance can depend on the
    // neighbouring letter. PLAYER 2: comes twice, at different x.
    const Case cases[] = {
        {0, 0, "PLAYER 1:Bonus"},  {0, 21, "SCORE - 1234567890"}, {0, 42, "LIFE - 29.5"},
        {0, 63, "FUEL - 6.500"},   {0, 84, "Player 2 CRASH"},     {0, 105, "FUEL - X"},
        {3, 300, "PLAYER 2:"},     {-7, 440, "LIFE - 0"},         {600, 450, "SCORE - 77"},
        {-3, -9, "SCORE - 1"},     {617, 120, "WA8"},             {5, 150, "PLAYER 2:"},
        {0, 200, "A{|}~ !\"#$%&'()*+,-./:;<=>?@[]^_`aWAVATAYAVVA"},
    };
    // Draws the line twice on copies of the same ground, once by QPainter and once from glyphs,
    // with the same font and colour. The reference must differ from the bare ground, or two empty
    // drawings would count as equal.
    auto sameAsQt = [&](const Case& c) {
        QImage byQt = ground, byGlyphs = ground;
        GlyphText::DrawWithPainter(byQt, c.x, c.y, c.text, surface.Font(), green);
        ASSERT_TRUE(glyphs.Draw(byGlyphs, c.x, c.y, c.text)) << c.text;
        EXPECT_NE(byQt, ground) << c.text;
        EXPECT_EQ(byGlyphs, byQt) << c.text << " at " << c.x << ", " << c.y;
    };
    for (const Case& c : cases) sameAsQt(c);
    // A line that changes every tick, as the fuel does, beside one that
    // stays: the lines kept from earlier ticks make room and stay right.
    for (int tick = 0; tick < 40; ++tick) {
        // Runs from 6.499 down to 6.460, so 40 different texts pass through whatever is kept of
        // earlier lines, while the line below asks for the same text each time.
        const std::string fuel = "FUEL - 6." + std::to_string(499 - tick);
        // The x position cycles through 0, 1 and 2, so a changed text also comes at a changed
        // place. The pointer is good for this pass, as long as the string lives.
        sameAsQt({tick % 3, 63, fuel.c_str()});
        sameAsQt({0, 0, "PLAYER 1:Bonus"});
    }
    // Outside ASCII the glyphs leave the line to Qt.
    QImage untouched = ground;
    // The two bytes are one letter in UTF-8. Draw must refuse before it paints the ASCII part,
    // otherwise a caller that then draws the line through Qt would paint SCORE twice.
    EXPECT_FALSE(glyphs.Draw(untouched, 0, 0, "SCORE \xC3\xA9"));
    EXPECT_EQ(untouched, ground);
}

// The numbers' decimal point is the default locale's, and follows a change
// of locale that Qt reports; one outside ASCII gives way to '.'.
TEST(QtPlatformSurface, TheDecimalSeparatorFollowsTheLocaleQtReports) {
    // Takes the default locale when it is created, so it has to stand before the first setDefault.
    // The destructor puts it back on an early return too, and it runs after the platform's, which
    // is declared later.
    struct Restore {
        QLocale saved;
        ~Restore() { QLocale::setDefault(saved); }
    } restore;
    // A known start, whatever the locale of the machine that runs the test.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QtPlatform platform;
    EXPECT_EQ(platform.DecimalSeparator(), '.');
    struct Case {
        QLocale locale;
        char separator;
    };
    // The Arabic case stands between two with a comma, so its '.' must come from a real change and
    // cannot be left over from the case before.
    const Case cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), ','},
        {QLocale(QLocale::Arabic, QLocale::Egypt), '.'},
        {QLocale(QLocale::French, QLocale::France), ','},
    };
    for (const Case& c : cases) {
        QLocale::setDefault(c.locale);
        // setDefault sends no event by itself, so the change is reported to the window by hand,
        // and the separator is read after that.
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(&platform.Window(), &change);
        EXPECT_EQ(platform.DecimalSeparator(), c.separator) << c.locale.name().toStdString();
    }
}

// Each test gets its own new folder, which is deleted with its contents when the test ends.
struct QtPlatformPictures : ::testing::Test {
    QTemporaryDir folder;
    std::string Path(const char* name) { return folder.path().toStdString() + name; }
    // Qt reads GIF but does not write it, so the picture is saved as PNG whatever the file's name
    // says. The loading therefore has to go by the content and not by the ending.
    void Write(const char* file, QSize size, QColor colour) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(folder.filePath(QString::fromLatin1(file)), "PNG"));
    }
};

TEST_F(QtPlatformPictures, LoadIntoTheWindowAndTheBackgroundHolder) {
    Write("START.gif", QSize(10, 10), Qt::red);
    Write("BG.gif", QSize(700, 20), Qt::blue);
    QtPlatform platform(QtPlatform::Options{folder.path()});
    EXPECT_EQ(platform.AppFolder(), folder.path().toStdString());

    // The name is joined with a backslash, as a Windows path, while Qt gives the folder with
    // forward slashes; the platform has to find the file from this mixture.
    platform.LoadPictureFile(PictureTarget::Form1, platform.AppFolder() + "\\START.gif");
    // (9, 9) is the picture's last pixel and (10, 10) the first beyond it, which shows that the
    // picture is neither stretched nor repeated over the window.
    EXPECT_EQ(platform.SurfaceImage().pixel(9, 9), qRgb(255, 0, 0));
    EXPECT_NE(platform.SurfaceImage().pixel(10, 10), qRgb(255, 0, 0));

    // The holder keeps its size; the picture sits at its top-left corner.
    platform.LoadPictureFile(PictureTarget::Form3Picture1, platform.AppFolder() + "\\BG.gif");
    EXPECT_EQ(platform.HolderWidth(Holder::Form3Picture1), 641);
    EXPECT_EQ(platform.HolderHeight(Holder::Form3Picture1), 930);
    const QImage& holder = platform.HolderImage(Holder::Form3Picture1);
    // The picture is 700 x 20, so the holder cuts it off on the right: its last column, 640, is
    // blue down to row 19, and row 20 is already outside the picture.
    EXPECT_EQ(holder.pixel(640, 19), qRgb(0, 0, 255));
    EXPECT_NE(holder.pixel(640, 20), qRgb(0, 0, 255));
}

TEST_F(QtPlatformPictures, AMissingPictureEndsTheProgramWithStatus1AndNamesTheFile) {
    QtPlatform platform(QtPlatform::Options{folder.path()});
    // Both kinds of target are tried, since a missing file must end the program for the window as
    // well as for a holder.
    for (PictureTarget target : {PictureTarget::Form1, PictureTarget::Form3Picture1}) {
        testing::internal::CaptureStderr();
        // Stays -1 if the call returns normally, so a load that fails without ending the program
        // is noticed.
        int status = -1;
        try {
            platform.LoadPictureFile(target, platform.AppFolder() + "\\KELDABG3.gif");
        } catch (const ProgramEnded& end) {
            status = end.status;
        }
        // Fetched after the catch, so the capture is closed on either path before the next pass
        // opens a new one.
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1);
        // The name, and every folder searched for it.
        EXPECT_NE(err.find("KELDABG3.gif: not found in " + QDir::cleanPath(folder.path()).toStdString()),
                  std::string::npos)
            << err;
    }
}

TEST_F(QtPlatformPictures, APictureIsDecodedOnceUntilItsFileChanges) {
    PictureCache cache;
    QString error;
    const QString file = folder.filePath(QStringLiteral("BG.gif"));
    Write("BG.gif", QSize(4, 4), Qt::red);
    const QImage first = cache.Load(file, error);
    // Copies of one QImage share their cacheKey, while a second decoding would bring a new one,
    // even with equal pixels.
    EXPECT_EQ(cache.Load(file, error).cacheKey(), first.cacheKey()) << "decoded again";

    // The same size and a later time, as an editor's save leaves it.
    Write("BG.gif", QSize(4, 4), Qt::blue);
    QFile changed(file);
    ASSERT_TRUE(changed.open(QIODevice::ReadWrite));
    // Both writes may fall within the same tick of the file system's clock, so the time is set 5
    // seconds ahead to make it differ for certain. Qt needs the file open to set it.
    ASSERT_TRUE(changed.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    changed.close();
    EXPECT_EQ(cache.Load(file, error).pixel(0, 0), qRgb(0, 0, 255));

    // Gone from disk: not served from memory.
    ASSERT_TRUE(QFile::remove(file));
    // The failure is reported by a null picture together with a text in error, so the copy in
    // memory must not be returned before the file on disk has been looked at.
    EXPECT_TRUE(cache.Load(file, error).isNull());
    EXPECT_FALSE(error.isEmpty());
}

TEST(QtPlatformSprites, HoldersHoldTheProgramsOwnPicturesInTheirSizes) {
    // The capture surrounds the constructor, because a sprite that cannot be loaded is reported
    // there, on stderr.
    testing::internal::CaptureStderr();
    QtPlatform platform;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a sprite is missing from the resources";
    for (int n = 1; n <= 20; ++n) {
        Holder h = static_cast<Holder>(n);
        // Holders 15 and 16 are 49 x 52, the other eighteen 55 x 55.
        bool fuel = n == 15 || n == 16;
        EXPECT_EQ(platform.HolderWidth(h), fuel ? 49 : 55) << n;
        EXPECT_EQ(platform.HolderHeight(h), fuel ? 52 : 55) << n;
        // The picture must fill its holder exactly, so that a blit of the holder's width and
        // height finds a source pixel everywhere.
        EXPECT_EQ(platform.HolderImage(h).size(), QSize(platform.HolderWidth(h), platform.HolderHeight(h))) << n;
        // The format that the blit tests use for source and destination.
        EXPECT_EQ(platform.HolderImage(h).format(), QImage::Format_RGB32) << n;
    }
}

TEST(QtPlatformSprites, TransparencyAndTheRestOfTheHolderTakeTheGroundOfMaskOrImage) {
    // A fully transparent 2 x 2 picture goes into a 3 x 3 holder, so (1, 1) tests transparency and
    // (2, 2) the part the picture does not reach.
    QImage clear(2, 2, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    for (QPoint at : {QPoint(1, 1), QPoint(2, 2)}) {  // inside the picture, beyond it
        // With true the ground is white, which SRCAND leaves without effect on the scene; with
        // false it is black, which SRCPAINT leaves without effect. Any other ground would show as
        // a box around the sprite.
        EXPECT_EQ(PictureHolders::SpriteImage(clear, QSize(3, 3), true).pixel(at), qRgb(255, 255, 255));
        EXPECT_EQ(PictureHolders::SpriteImage(clear, QSize(3, 3), false).pixel(at), qRgb(0, 0, 0));
    }
}

}  // namespace
}  // namespace kelda::qt
