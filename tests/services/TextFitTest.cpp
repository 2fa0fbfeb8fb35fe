// SPDX-License-Identifier: GPL-3.0-or-later
// A push button's caption fitted to its room: kept, narrowed, or cut short with its "&" kept
// literal and the whole caption as the tooltip.
#include "TextFit.h"

#include <QPushButton>
#include <gtest/gtest.h>

using namespace pegu;

TEST(TextFit, CaptionsAsShown) {
    const struct {
        const char *Caption, *Shown;
    } cases[] = {{"&OK", "OK"}, {"Rock && Roll", "Rock & Roll"}, {"&Löschen", "Löschen"}, {"Ende&", "Ende"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(WithoutMnemonic(QString::fromUtf8(c.Caption)), QString::fromUtf8(c.Shown)) << c.Caption;
}

TEST(TextFit, ButtonCaptionKeptNarrowedOrCutShort) {
    const QString caption = QStringLiteral("&Rock && Roll");
    const struct {
        int Width;
        bool Narrowed, Cut;
    } cases[] = {{400, false, false}, {0, true, true}};
    for (const auto& c : cases) {
        QPushButton button;
        button.resize(c.Width, 26);
        SetFittedText(&button, caption);
        EXPECT_EQ(button.font().stretch() < 100, c.Narrowed) << c.Width;
        if (c.Cut) {
            EXPECT_NE(button.text(), caption);
            EXPECT_EQ(button.toolTip(), "Rock & Roll");
        } else {
            EXPECT_EQ(button.text(), caption);
            EXPECT_TRUE(button.toolTip().isEmpty());
        }
    }

    // Between the two, a button just too narrow narrows its font and keeps caption and mnemonic.
    QPushButton button(caption);
    bool narrowedWhole = false;
    for (int width = button.sizeHint().width(); width > 0 && !narrowedWhole; --width) {
        button.resize(width, 26);
        SetFittedText(&button, caption);
        narrowedWhole = button.font().stretch() < 100 && button.text() == caption;
    }
    EXPECT_TRUE(narrowedWhole);

    // A hint of its own stays the tooltip of a cut caption.
    QPushButton hinted;
    hinted.setToolTip(QStringLiteral("Hinweis"));
    hinted.resize(10, 26);
    SetFittedText(&hinted, caption);
    EXPECT_EQ(hinted.toolTip(), "Hinweis");
}
