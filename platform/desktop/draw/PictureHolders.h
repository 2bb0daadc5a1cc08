// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The hidden picture holders: the twenty sprites on the main window and the
// background holder Picture1 of Form3.
#pragma once

#include <QImage>
#include <array>

#include "platform/Platform.h"
#include "platform/HolderSizes.h"

namespace kelda::qt {

class PictureHolders {
public:
    // Loads the sprites from the program's resources (":/sprites/PictureN.png").
    PictureHolders();

    const QImage& Image(Holder h) const;
    // The background holder keeps its size; a picture loaded into it is
    // drawn at its top-left corner and cut off where it is larger.
    void SetBackground(const QImage& picture);

    // A sprite as a holder keeps it: 32-bit, anything transparent on the
    // sprite's own ground (white under a mask, black under an image), at the
    // holder's size with the picture at its top-left corner.
    static QImage SpriteImage(const QImage& loaded, QSize holder, bool maskGround);

private:
    std::array<QImage, static_cast<int>(Holder::Picture20)> sprites_;  // Picture1 … Picture20
    QImage background_;
};

}  // namespace kelda::qt
