// SPDX-License-Identifier: GPL-3.0-or-later
// TAboutWindow: the about window, rolling the program's information text like credits.
#include "AboutWindow.h"

#include "DialogButtons.h"
#include "DialogSupport.h"
#include "GlassButton.h"
#include "Services.h"
#include "Shader.h"
#include "ScrollingText.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace pegu {

namespace {

// Shows a text in a modal dialog that is fitted to its widest line and rolls the text while open.
// ShowAbout turns blank text away, then has Prepare split the text, set the width and centre the
// window before exec. Showing the window queues FormActivate, which starts the roll, and
// BeforeClose stops it. PlaceChildren holds the shared layout, used by the constructor, Prepare
// and each resize.
constexpr double AboutAlpha = 220 / 255.0;

int ScreenWidthFor(QWidget* window) {
    QScreen* screen = window->screen();
    // CentreWindow puts the dialog over a visible main window, so that window's screen sets the
    // width limit, even if the dialog still counts as being on another one.
    if (QWidget* main = FindMainWindow(); main && main->isVisible())
        screen = main->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

}  // namespace

TAboutWindow::TAboutWindow(QWidget* parent) : TShadedDialog(parent) {

    ScrollingText = new TScrollingText(this);
    ScrollingText->setObjectName(QStringLiteral("ScrollingText"));
    ScrollingText->Color = DialogTextBackColor;
    ScrollingText->TextColor = DialogNavy;
    ScrollingText->SetInterval(ScrollInterval);

    CloseButton = new TGlassButton(tr("&Schließen"), ButtonBar);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setGeometry(0, ButtonTop, ButtonWidth, ButtonHeight);
    connect(CloseButton, &QAbstractButton::clicked, this, [this] { done(IDCANCEL); });

    int w = DesignWidth;
    int h = DesignHeight;
    // A main window 600 high gives a height of 520; one below 350 leaves DesignHeight. Prepare
    // later replaces the width but keeps this height.
    if (QWidget* main = FindMainWindow()) {
        if (main->height() >= 350)
            h = main->height() - 80;
        if (main->width() >= 500)
            w = main->width() - 80;
    }
    resize(w, h);
    PlaceChildren();
    CentreWindow(this);
    SetTooltipColour();
    setWindowOpacity(AboutAlpha);
}

TAboutWindow::~TAboutWindow() = default;

// On a screen 1920 wide, a line of 400 gives 420, while a line of 1910 would need 1930 and gets
// 1900.
int TAboutWindow::WindowWidth(int maxLineWidth, int screenWidth) {
    const int width = maxLineWidth + 20;
    return screenWidth < width ? screenWidth - 20 : width;
}

void TAboutWindow::Prepare(const QString& text) {
    ScrollingText->Lines = SplitLines(text);
    const int w = WindowWidth(ScrollingText->MaxLineWidth(), ScreenWidthFor(this));
    resize(w, height());
    PlaceChildren();  // a hidden window gets its resize event only when shown
    CloseButton->move((w - ButtonWidth) / 2, ButtonTop);
    CentreWindow(this);
}

void TAboutWindow::ShowAbout(const QString& text) {
    if (TrimControl(text).isEmpty())
        return;
    // Owned here, so an exception on the way still destroys the window.
    auto window = std::make_unique<TAboutWindow>();
    window->Prepare(text);
    window->exec();
}

void TAboutWindow::FormActivate() {
    if (!TrimControl(ScrollingText->Lines.join(QStringLiteral("\r\n"))).isEmpty())
        ScrollingText->SetActive(true);
}

// The zero timer fires from the event loop, after this event is done. With the window as its
// context, the call is dropped if the window is destroyed first.
void TAboutWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Once the window stands at its final size, the roll begins.
    QTimer::singleShot(0, this, &TAboutWindow::FormActivate);
}

void TAboutWindow::PlaceChildren() {
    const int inner = width() - 2 * BorderWidth;
    // At the design height the text gets 308 - 4 - 40 = 264 pixels; the floor of 0 keeps a very
    // low window from asking for a negative height.
    ScrollingText->setGeometry(BorderWidth, BorderWidth, inner,
                             std::max(0, height() - 2 * BorderWidth - BarHeight));
    ButtonBar->setGeometry(BorderWidth, height() - BorderWidth - BarHeight, inner, BarHeight);
}

void TAboutWindow::resizeEvent(QResizeEvent* event) {
    PlaceChildren();
    QDialog::resizeEvent(event);
}

void TAboutWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        done(IDCANCEL);
        break;
    // QDialog's own handler would click the default button on these keys.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        break;  // Enter does nothing here
    default:
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TAboutWindow::BeforeClose() { ScrollingText->SetActive(false); }

}  // namespace pegu
