// SPDX-License-Identifier: GPL-3.0-or-later
// TMessageWindow: the program's own translucent message window, and the message calls on it.
#include "MessageWindow.h"

#include "DialogSupport.h"
#include "GlassButton.h"
#include "Services.h"
#include "Shader.h"
#include "TextFit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>
#include <memory>

namespace pegu {

namespace {

// Shows a translucent modal window with a message and returns whether it was confirmed. Each call
// owns its window: Prepare turns text, buttons and caption into sizes and positions, exec waits
// for an answer, and the window is destroyed on return. Layout does the arithmetic, PlaceChildren
// applies the frame, and ButtonClick keeps the answer in confirmed_. The two calls at the end add
// a keyboard flush, so typed-ahead keys do not spill into the next window.
constexpr double MessageAlpha = 240 / 255.0;

// Sets the common size and row; the x position is provisional, and the button stays hidden until
// Prepare asks for it.
TGlassButton* makeButton(const QString& caption, QWidget* parent) {
    auto* button = new TGlassButton(caption, parent);
    button->setGeometry(0, TMessageWindow::ButtonTop, TMessageWindow::ButtonWidth,
                        TMessageWindow::ButtonHeight);
    button->hide();
    return button;
}

// Swallows every key event it sees, counting presses and releases.
class KeySwallower : public QObject {
public:
    // One full keystroke adds two, one for the press and one for the release.
    int count = 0;

protected:
    // Installed on the application object, it sees events before their receivers do, and a return
    // of true keeps them from arriving.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            ++count;
            return true;
        // Precedes the press of the same key, so counting it would count that press twice.
        case QEvent::ShortcutOverride:
            return true;
        default:
            return false;
        }
    }
};

}  // namespace

// Sets up everything that does not depend on a message. ButtonBar must exist before the buttons,
// which are created as its children.
TMessageWindow::TMessageWindow(QWidget* parent) : TShadedDialog(parent) {
    SetTooltipColour();

    TextLabel = new QLabel(this);
    TextLabel->setObjectName(QStringLiteral("TextLabel"));
    TextLabel->setTextFormat(Qt::PlainText);
    TextLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    TextLabel->setAutoFillBackground(true);
    TextLabel->setFont(TextFont());
    QPalette textPal = TextLabel->palette();
    textPal.setColor(QPalette::Window, DialogTextBackColor);
    textPal.setColor(QPalette::WindowText, DialogNavy);
    TextLabel->setPalette(textPal);

    OkButton = makeButton(tr("&Schließen"), ButtonBar);
    YesButton = makeButton(tr("&Ja"), ButtonBar);
    NoButton = makeButton(tr("&Nein"), ButtonBar);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    YesButton->setObjectName(QStringLiteral("YesButton"));
    NoButton->setObjectName(QStringLiteral("NoButton"));
    // All three share one slot, which tells them apart by their sender.
    for (TGlassButton* b : {OkButton, YesButton, NoButton})
        connect(b, &QAbstractButton::clicked, this, &TMessageWindow::ButtonClick);

    resize(MinWidth, 100);
    PlaceChildren();
    setWindowOpacity(MessageAlpha);
}

TMessageWindow::~TMessageWindow() = default;

// Adds 80 to the widest line and 60 to the height of the lines, with MinWidth as the lower limit
// for the width. The positions are relative to the button bar, which is narrower than the window
// by both borders. Seen from the right end of the bar there are 10 pixels, No, 10 pixels, then
// Yes.
TMessageLayout TMessageWindow::Layout(int maxLineWidth, int linesHeight, DialogButtons buttons) {
    TMessageLayout l;
    l.Width = std::max(maxLineWidth + 80, MinWidth);
    l.Height = linesHeight + 60;
    l.OkVisible = (buttons & dbOk) != 0;
    l.NoVisible = (buttons & dbNo) != 0;
    l.YesVisible = (buttons & dbYes) != 0;
    const int barWidth = l.Width - 2 * BorderWidth;
    if (l.NoVisible)
        l.NoLeft = barWidth - ButtonWidth - 10;
    if (l.OkVisible)
        l.OkLeft = 10;
    if (l.YesVisible)
        l.YesLeft = barWidth - 2 * ButtonWidth - 20;
    // Holds for OK as the only button; combined with others it keeps its place at the left.
    if (buttons == dbOk)
        l.OkLeft = (l.Width - ButtonWidth) / 2;
    return l;
}

QFont TMessageWindow::TextFont() { return BoldTextFont(); }

// Measures each line by itself, so the longest one decides; an empty text gives 0.
int TMessageWindow::MaxLineWidth(const QString& text) {
    const QFontMetrics fm(MeasureFont());
    int widest = 0;
    for (const QString& line : SplitLines(text))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// Counts lines as SplitLines does, so blank lines in the middle take up full height.
int TMessageWindow::LinesHeight(const QString& text) {
    const QFontMetrics fm(MeasureFont());
    // The font's full line height, as a text height of "Ö,y" gives it.
    return fm.height() * static_cast<int>(SplitLines(text).size());
}

void TMessageWindow::Prepare(const QString& text, DialogButtons buttons, const QString& caption) {
    // A blank caption leaves the window's present title alone.
    if (!TrimControl(caption).isEmpty())
        setWindowTitle(caption);
    // Line ends around the trimmed text leave one blank line on top. "A\r\nB" becomes three lines:
    // empty, A, B.
    const QString framed = QStringLiteral("\r\n") + TrimControl(text) + QStringLiteral("\r\n");

    const TMessageLayout l = Layout(MaxLineWidth(framed), LinesHeight(framed), buttons);
    // The size must be set before the text is fitted, because the label's width follows from it.
    resize(l.Width, l.Height);
    PlaceChildren();  // a hidden window gets its resize event only when shown
    // The window is measured in the regular font but the text is bold: a long line is
    // narrowed where it would not fit.
    const TFittedText fitted = FitText(TextFont(), SplitLines(framed).join(u'\n'), TextLabel->width());
    // The fitted font can differ from TextFont(), so it is set anew with each text.
    TextLabel->setFont(fitted.Font);
    TextLabel->setText(fitted.Text);
    OkButton->setVisible(l.OkVisible);
    NoButton->setVisible(l.NoVisible);
    YesButton->setVisible(l.YesVisible);
    if (l.NoVisible)
        NoButton->move(l.NoLeft, ButtonTop);
    if (l.OkVisible)
        OkButton->move(l.OkLeft, ButtonTop);
    if (l.YesVisible)
        YesButton->move(l.YesLeft, ButtonTop);
    // Needs the size set above, so it stays at the end.
    CentreWindow(this);
}

bool TMessageWindow::ShowMessageWindow(const QString& text, DialogButtons buttons,
                                      const QString& caption) {
    // Owned here, so an exception on the way still destroys the window.
    auto window = std::make_unique<TMessageWindow>();
    window->Prepare(text, buttons, caption);
    // Blocks until done() ends the dialog; the window still exists afterwards, so its answer can
    // be read.
    window->exec();
    return window->Confirmed();
}

// Splits the area inside the borders between label and bar without a gap. Both the constructor and
// Prepare call it directly, and resizeEvent calls it for later changes.
void TMessageWindow::PlaceChildren() {
    const int inner = width() - 2 * BorderWidth;
    TextLabel->setGeometry(BorderWidth, BorderWidth, inner,
                             std::max(0, height() - 2 * BorderWidth - BarHeight));
    ButtonBar->setGeometry(BorderWidth, height() - BorderWidth - BarHeight, inner, BarHeight);
}

void TMessageWindow::resizeEvent(QResizeEvent* event) {
    PlaceChildren();
    QDialog::resizeEvent(event);
}

// Stores the answer before done(), which makes exec return. Without a sending button nothing
// happens.
void TMessageWindow::ButtonClick() {
    QObject* source = sender();
    if (source == OkButton) {
        confirmed_ = true;
        done(IDOK);
    } else if (source == YesButton) {
        confirmed_ = true;
        done(IDYES);
    } else if (source == NoButton) {
        confirmed_ = false;
        done(IDNO);
    }
}

// The keys handled here are accepted so that they do not travel on to a parent; the rest go to
// QDialog.
void TMessageWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        done(IDCANCEL);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        done(IDOK);
        break;
    default:
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
}

// Handles pending events with a filter that eats the keys, and returns how many it ate. The filter
// lives on the stack and is taken off again before it goes out of scope.
int FlushKeyboardInput() {
    KeySwallower swallower;
    qApp->installEventFilter(&swallower);
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    // A null receiver means every object, so key events that were posted in the meantime are
    // caught as well.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::KeyPress);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::KeyRelease);
    qApp->removeEventFilter(&swallower);
    return swallower.count;
}

// With OK as the only button there is no answer to pass on, so the result is dropped.
void ShowInfoMessage(const QString& text) {
    TMessageWindow::ShowMessageWindow(TrimControl(text), dbOk, QString());
    FlushKeyboardInput();
}

bool AskQuestion(const QString& text) {
    // Keeps the answer in a local, because the flush has to come between closing the window and
    // returning.
    const bool yes = TMessageWindow::ShowMessageWindow(text, dbYes | dbNo, TMessageWindow::tr("Frage:"));
    FlushKeyboardInput();
    return yes;
}

}  // namespace pegu
