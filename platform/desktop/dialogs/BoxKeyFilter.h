// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A key that is already down when a modal box or dialog opens is the
// players' key for the game, not an answer to the box: the box sees neither
// it nor its auto-repeats until it has been let go. Keys pressed while the
// box is open reach it as usual, repeats included.
#pragma once

#include <QObject>
#include <QSet>

class QKeyEvent;

namespace kelda::qt {

class BoxKeyFilter : public QObject {
public:
    // Watches every key event of the application from now on.
    BoxKeyFilter();
    ~BoxKeyFilter() override;
    BoxKeyFilter(const BoxKeyFilter&) = delete;
    BoxKeyFilter& operator=(const BoxKeyFilter&) = delete;

    // Lives as long as a box runs: the keys down when the first of the boxes
    // open opened are held back from them.
    class Box {
    public:
        explicit Box(BoxKeyFilter& filter);
        ~Box();
        Box(const Box&) = delete;
        Box& operator=(const Box&) = delete;

    private:
        BoxKeyFilter& filter_;
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The physical key where the platform says which it is; the Qt key otherwise.
    static int KeyOf(const QKeyEvent& event);

    QSet<int> down_;      // down now, as far as the program has seen
    QSet<int> heldBack_;  // down when the boxes opened, not let go since
    int openBoxes_ = 0;
};

}  // namespace kelda::qt
