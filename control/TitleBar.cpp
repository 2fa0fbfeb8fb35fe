// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's own title bar: centred caption, help and about, minimise and close.
#include "TitleBar.h"

#include "Artwork.h"
#include "DialogSupport.h"
#include "TextFit.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QToolButton>

namespace pegu {

namespace {

QToolButton* MakeButton(QWidget* parent, const QString& name, const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    // Tab reaches them after the command buttons; a click leaves the keyboard where it was.
    b->setFocusPolicy(Qt::TabFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoRaise(true);
    b->setFixedSize(22, 20);
    return b;
}

}  // namespace

TTitleBar::TTitleBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TitleBar"));
    setFixedHeight(BarHeight);

    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("TitleCaption"));
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);

    HelpButton = MakeButton(this, QStringLiteral("HelpButton"), tr("Spielregeln"));
    HelpButton->setIcon(GlyphIcon(TGlyph::Help));
    AboutButton = MakeButton(this, QStringLiteral("AboutButton"), tr("Über Pegu"));
    AboutButton->setIcon(GlyphIcon(TGlyph::About));
    MinimizeBtn = MakeButton(this, QStringLiteral("MinimizeBtn"), tr("Minimieren"));
    MinimizeBtn->setText(QStringLiteral("–"));
    CloseBtn = MakeButton(this, QStringLiteral("CloseBtn"), tr("Schließen"));
    CloseBtn->setText(QStringLiteral("✕"));

    // The original fires these on mouse down, not on click.
    connect(HelpButton, &QToolButton::pressed, this, &TTitleBar::HelpPressed);
    connect(AboutButton, &QToolButton::pressed, this, &TTitleBar::AboutPressed);
    connect(MinimizeBtn, &QToolButton::clicked, this, [this] { window()->showMinimized(); });
    connect(CloseBtn, &QToolButton::clicked, this, [this] { window()->close(); });
    new TBarDragger(this, parent->window());
}

void TTitleBar::SetCaption(const QString& caption) {
    if (caption == captionText_ && !caption_->text().isEmpty())
        return;
    captionText_ = caption;
    // A long program name (the executable's file name) narrows the caption, or cuts it short.
    SetFittedText(caption_, caption);
}

QString TTitleBar::Caption() const { return captionText_; }

void TTitleBar::resizeEvent(QResizeEvent*) {
    const int y = (height() - 20) / 2;
    HelpButton->move(4, y);
    AboutButton->move(28, y);
    CloseBtn->move(width() - 26, y);
    MinimizeBtn->move(width() - 50, y);
    caption_->setGeometry(54, 0, width() - 108, height());
    SetFittedText(caption_, captionText_);
}

void TTitleBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(122, 82, 40));
    g.setColorAt(0.5, QColor(86, 54, 24));
    g.setColorAt(1, QColor(58, 34, 14));
    p.fillRect(rect(), g);
    p.setPen(QColor(200, 160, 90));
    p.drawLine(0, height() - 1, width(), height() - 1);
}

}  // namespace pegu
