// SPDX-License-Identifier: GPL-3.0-or-later
// TForm_Message: the program's own translucent message window, and the message calls on it.
#include "Form_MessageClass.h"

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

// Builds and runs a modal message window: a text label above a bar that holds up to three buttons.
// ShowMessageWindow makes a fresh window per call, Prepare measures the text, sizes the window and
// places the wanted buttons, and exec blocks until a button or key ends it. A button click stores
// the answer in confirmed_ before it closes the window. ShowInfoMessage and AskQuestion wrap that
// call and then discard the keys still queued.
constexpr double MessageAlpha = 240 / 255.0;

// The explicit hide keeps a button out of sight when its parent is shown, until Prepare makes it
// visible and moves it from x = 0 to its place.
GlassButton* makeButton(const QString& caption, QWidget* parent) {
    auto* button = new GlassButton(caption, parent);
    button->setGeometry(0, TForm_Message::ButtonTop, TForm_Message::ButtonWidth,
                        TForm_Message::ButtonHeight);
    button->hide();
    return button;
}

// Swallows every key event it sees, counting presses and releases.
class KeySwallower : public QObject {
public:
    int count = 0;

protected:
    // Returning true ends the delivery, so the target widget never sees the key; other events pass
    // on, which lets painting and timers run during a flush.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            ++count;
            return true;
        // Qt sends this ahead of the press of the same key, so it is swallowed but left out of the
        // count.
        case QEvent::ShortcutOverride:
            return true;
        default:
            return false;
        }
    }
};

}  // namespace

// Creates all three buttons whatever the later call needs, so Prepare has only to show and move
// them. PanBottom must already exist here, because it becomes their parent.
TForm_Message::TForm_Message(QWidget* parent) : TShadedDialog(parent) {
    SetTooltipColour();

    StaticText1 = new QLabel(this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setTextFormat(Qt::PlainText);
    StaticText1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    StaticText1->setAutoFillBackground(true);
    StaticText1->setFont(TextFont());
    QPalette textPal = StaticText1->palette();
    textPal.setColor(QPalette::Window, DialogTextBackColor);
    textPal.setColor(QPalette::WindowText, DialogNavy);
    StaticText1->setPalette(textPal);

    btn_ok = makeButton(tr("&Schließen"), PanBottom);
    btn_yes = makeButton(tr("&Ja"), PanBottom);
    btn_no = makeButton(tr("&Nein"), PanBottom);
    btn_ok->setObjectName(QStringLiteral("btn_ok"));
    btn_yes->setObjectName(QStringLiteral("btn_yes"));
    btn_no->setObjectName(QStringLiteral("btn_no"));
    for (GlassButton* b : {btn_ok, btn_yes, btn_no})
        connect(b, &QAbstractButton::clicked, this, &TForm_Message::btn_Click);

    resize(MinWidth, 100);
    // Gives the label and bar a first geometry that matches the starting size, before any Prepare.
    PlaceChildren();
    setWindowOpacity(MessageAlpha);
}

TForm_Message::~TForm_Message() = default;

TMessageLayout TForm_Message::Layout(int maxLineWidth, int linesHeight, DialogButtons buttons) {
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
    // Only OK on its own is centred; the exact comparison leaves it at 10 when other buttons share
    // the bar.
    if (buttons == dbOk)
        l.OkLeft = (l.Width - ButtonWidth) / 2;
    return l;
}

QFont TForm_Message::TextFont() { return BoldTextFont(); }

int TForm_Message::MaxLineWidth(const QString& text) {
    const QFontMetrics fm(MeasureFont());
    int widest = 0;
    for (const QString& line : SplitLines(text))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

int TForm_Message::LinesHeight(const QString& text) {
    const QFontMetrics fm(MeasureFont());
    // The font's full line height, as a text height of "Ö,y" gives it.
    return fm.height() * static_cast<int>(SplitLines(text).size());
}

void TForm_Message::Prepare(const QString& text, DialogButtons buttons, const QString& caption) {
    if (!TrimControl(caption).isEmpty())
        setWindowTitle(caption);
    // The leading line end gives an empty first line, while the final one opens no further line:
    // "Hallo" counts as two lines, and so does an empty text.
    const QString framed = QStringLiteral("\r\n") + TrimControl(text) + QStringLiteral("\r\n");

    const TMessageLayout l = Layout(MaxLineWidth(framed), LinesHeight(framed), buttons);
    resize(l.Width, l.Height);
    PlaceChildren();  // a hidden window gets its resize event only when shown
    // The window is measured in the regular font but the text is bold: a long line is
    // narrowed where it would not fit.
    const TFittedText fitted = FitText(TextFont(), SplitLines(framed).join(u'\n'), StaticText1->width());
    // Font and text come from the same fit against the label's width, so PlaceChildren has to run
    // before it and both results are set together.
    StaticText1->setFont(fitted.Font);
    StaticText1->setText(fitted.Text);
    btn_ok->setVisible(l.OkVisible);
    btn_no->setVisible(l.NoVisible);
    btn_yes->setVisible(l.YesVisible);
    if (l.NoVisible)
        btn_no->move(l.NoLeft, ButtonTop);
    if (l.OkVisible)
        btn_ok->move(l.OkLeft, ButtonTop);
    if (l.YesVisible)
        btn_yes->move(l.YesLeft, ButtonTop);
    // Comes last because centring depends on the final size.
    CentreWindow(this);
}

bool TForm_Message::ShowMessageWindow(const QString& text, DialogButtons buttons,
                                      const QString& caption) {
    // Owned here, so an exception on the way still destroys the window.
    auto window = std::make_unique<TForm_Message>();
    window->Prepare(text, buttons, caption);
    // Runs its own event loop until done() is called; the answer is then read from the window, not
    // from the result of exec.
    window->exec();
    return window->Confirmed();
}

// The label ends exactly where the bar begins. A window lower than its borders and bar gets a
// label of height 0 instead of a negative one.
void TForm_Message::PlaceChildren() {
    const int inner = width() - 2 * BorderWidth;
    StaticText1->setGeometry(BorderWidth, BorderWidth, inner,
                             std::max(0, height() - 2 * BorderWidth - BarHeight));
    PanBottom->setGeometry(BorderWidth, height() - BorderWidth - BarHeight, inner, BarHeight);
}

void TForm_Message::resizeEvent(QResizeEvent* event) {
    PlaceChildren();
    QDialog::resizeEvent(event);
}

// Relies on sender(), so it works only as a slot of the three buttons; called directly it finds no
// source and does nothing.
void TForm_Message::btn_Click() {
    QObject* source = sender();
    if (source == btn_ok) {
        confirmed_ = true;
        done(IDOK);
    } else if (source == btn_yes) {
        confirmed_ = true;
        done(IDYES);
    } else if (source == btn_no) {
        confirmed_ = false;
        done(IDNO);
    }
}

void TForm_Message::keyPressEvent(QKeyEvent* event) {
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

int FlushKeyboardInput() {
    KeySwallower swallower;
    qApp->installEventFilter(&swallower);
    // Delivers what is pending while the filter is in place; socket events are left for the normal
    // event loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    // Key events posted to any object during the pass above are delivered here, still into the
    // filter.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::KeyPress);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::KeyRelease);
    qApp->removeEventFilter(&swallower);
    return swallower.count;
}

void ShowInfoMessage(const QString& text) {
    TForm_Message::ShowMessageWindow(TrimControl(text), dbOk, QString());
    FlushKeyboardInput();
}

// Returns the answer only after the flush, so keys typed ahead do not reach whatever the caller
// opens next.
bool AskQuestion(const QString& text) {
    const bool yes = TForm_Message::ShowMessageWindow(text, dbYes | dbNo, TForm_Message::tr("Frage:"));
    FlushKeyboardInput();
    return yes;
}

}  // namespace pegu
