// SPDX-License-Identifier: GPL-3.0-or-later
// The info box: the game's modal notices and questions, sized to their text.
#include "InfoBox.h"

#include "TextFit.h"
#include "WindowFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStringList>

namespace pegu {

namespace {

// Shows notices and questions in one shared modal box that is laid out anew for each call.
// ShowInfoBox creates the box when there is none, Prepare fills it with sizes computed by
// LayoutInfoBox, and exec returns the code that a button, key or close passed to done().
// InfoBoxTell, InfoBoxConfirm and InfoBoxHelp pick the buttons and decide whether the box is freed
// afterwards. sharedBox holds the single instance between calls.
constexpr int Margin = 8;
constexpr QSize ButtonSize{56, 26};
constexpr QSize UpdateButtonSize{105, 25};

// A QPointer turns null by itself when the box is deleted by other means, so the next call makes a
// new one instead of using a dead pointer.
QPointer<TInfoBox> sharedBox;


// A small update glyph of our own: a circular arrow in a 21 x 21 box.
QIcon UpdateIcon() {
    // 42 device pixels at a ratio of 2 make 21 logical ones, and the drawing below uses logical
    // coordinates.
    QPixmap pixmap(42, 42);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(0, 110, 60), 2.4, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    const QRectF ring(4, 4, 13, 13);
    // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock: this one runs
    // from 40 to 320 degrees and leaves an 80 degree gap on the right for the arrow head.
    p.drawArc(ring, 40 * 16, 280 * 16);
    QPolygonF head;
    head << QPointF(14.5, 2.5) << QPointF(19.5, 6.5) << QPointF(13.5, 9.5);
    p.setBrush(QColor(0, 110, 60));
    p.setPen(Qt::NoPen);
    p.drawPolygon(head);
    return QIcon(pixmap);
}

}  // namespace

std::function<void(TInfoBox&)> TInfoBox::UpdateHandler;

// Computes positions only, without touching a widget. Everything hangs on the centred OK place:
// Yes lies to its left, No to its right, and the close button takes the place itself.
TInfoBoxLayout LayoutInfoBox(QSize labelSize, DialogButtons buttons) {
    TInfoBoxLayout l;
    l.NoVisible = buttons & dbNo;
    l.OkVisible = buttons & dbOk;
    l.YesVisible = buttons & dbYes;
    l.HelpVisible = buttons & dbClose;
    // The update button comes with the close button, but not in a box that also asks Yes or No.
    l.UpdateVisible = (buttons & dbClose) && !(buttons & (dbNo | dbYes));

    // The buttons stand around the centred OK place; a short text must not push them out of
    // the box, so the box is at least as wide as its shown buttons plus the margins.
    struct TPlace {
        bool Shown;
        int Offset, Width;  // Offset: left edge relative to the OK place
    };
    const TPlace places[] = {
        {l.YesVisible, -ButtonSize.width() - Margin, ButtonSize.width()},
        {l.OkVisible, 0, ButtonSize.width()},
        {l.NoVisible, ButtonSize.width() + Margin, ButtonSize.width()},
        {l.HelpVisible, 0, ButtonSize.width()},
        {l.UpdateVisible, -UpdateButtonSize.width() - 10, UpdateButtonSize.width()},
    };
    // Tests whether each shown button keeps the margin on both sides at the given width; hidden
    // ones do not count.
    auto fits = [&](int width) {
        const int ok = (width - ButtonSize.width()) / 2;
        for (const TPlace& p : places)
            if (p.Shown && (ok + p.Offset < Margin || ok + p.Offset + p.Width > width - Margin))
                return false;
        return true;
    };
    // Starts from the text's own width. With Yes and No and a label 40 wide this is 56; the loop
    // stops at 200, where OK's place is at 72, Yes starts at 8 and No ends at 192. A close button
    // with the update button needs at least 302.
    int clientWidth = Margin + labelSize.width() + Margin;
    while (!fits(clientWidth))
        ++clientWidth;  // at most a few hundred steps: the row is a few buttons wide

    // The text panel spans the box, so its centred lines stay centred over the buttons.
    l.TextLabel = QRect(QPoint(Margin, Margin), QSize(clientWidth - 2 * Margin, labelSize.height()));
    const int okLeft = (clientWidth - ButtonSize.width()) / 2;
    // A label 30 high puts the buttons at 46 and makes the box 80 high: 46 plus the button's 26
    // and a margin of 8.
    const int top = l.TextLabel.top() + labelSize.height() + Margin;
    l.OkButton = QRect(QPoint(okLeft, top), ButtonSize);
    l.CloseButton = QRect(QPoint((clientWidth - ButtonSize.width()) / 2, top), ButtonSize);
    l.YesButton = QRect(QPoint(okLeft - ButtonSize.width() - Margin, top), ButtonSize);
    l.NoButton = QRect(QPoint(okLeft + ButtonSize.width() + Margin, top), ButtonSize);
    l.ClientSize = QSize(clientWidth, top + ButtonSize.height() + Margin);
    l.UpdateButton = QRect(QPoint(okLeft - UpdateButtonSize.width() - 10, top), UpdateButtonSize);
    return l;
}

// Creates every button once; Prepare later chooses which of them a call shows.
TInfoBox::TInfoBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("InfoBox"));
    setWindowTitle(QStringLiteral("InfoBox"));
    SetToolFrame(this, TToolFrame::CaptionOnly);
    setFont(DialogFont(QStringLiteral("Tahoma"), 11));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::WindowText, QColor(0, 128, 128));
    setPalette(pal);

    TextLabel = new QLabel(this);
    TextLabel->setObjectName(QStringLiteral("TextLabel"));
    TextLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    TextLabel->setTextFormat(Qt::PlainText);
    TextLabel->setAutoFillBackground(true);
    QPalette panelPal = TextLabel->palette();
    // Taken from the application's palette, because the box's own window colour was replaced
    // above.
    panelPal.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    panelPal.setColor(QPalette::WindowText, QColor(0, 128, 128));
    TextLabel->setPalette(panelPal);

    auto makeButton = [this](const char* name, const QString& caption, int result) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setCursor(Qt::PointingHandCursor);
        // Keeps QDialog from choosing a default button for the Enter key, which keyPressEvent
        // handles through the focus.
        button->setAutoDefault(false);
        button->resize(ButtonSize);
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        return button;
    };
    YesButton = makeButton("YesButton", tr("&Ja"), IDYES);
    OkButton = makeButton("OkButton", tr("&OK"), IDOK);
    NoButton = makeButton("NoButton", tr("&Nein"), IDNO);
    // Closing this way gives the same result as No.
    CloseButton = makeButton("CloseButton", tr("&Schließen"), IDNO);
    setTabOrder(YesButton, OkButton);
    setTabOrder(OkButton, NoButton);
    setTabOrder(NoButton, CloseButton);

    UpdateButton = new QPushButton(UpdateIcon(), tr("&Internetupdate"), this);
    UpdateButton->setObjectName(QStringLiteral("UpdateButton"));
    UpdateButton->setFlat(true);
    UpdateButton->setIconSize(QSize(21, 21));
    // Leaves the focus on the answer buttons, so Enter cannot start an update.
    UpdateButton->setFocusPolicy(Qt::NoFocus);
    UpdateButton->setCursor(Qt::PointingHandCursor);
    UpdateButton->setToolTip(tr("Update über Internetverbindung"));
    UpdateButton->resize(UpdateButtonSize);
    connect(UpdateButton, &QPushButton::clicked, this, &TInfoBox::UpdateButtonClick);

    // Where the system's font is wider than the one the sizes were made for, a caption
    // narrows to fit its button.
    for (QPushButton* b : {YesButton, OkButton, NoButton, CloseButton, UpdateButton})
        SetFittedText(b, b->text());
}

// Measures, lays out, shows and sizes in that order, and can run again on the same box, since it
// sets every geometry and visibility afresh.
void TInfoBox::Prepare(const QString& title, const QString& text, DialogButtons buttons) {
    setWindowTitle(title);
    const QString shown = QStringLiteral("\r\n") + text + QStringLiteral("\r\n");
    // The text has to use CR LF for its line breaks, as the line count below splits at nothing
    // else. "A\r\nB" becomes four lines: empty, A, B, empty.
    TextLabel->setText(QString(shown).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    // The label is exactly as large as its lines, the empty first and last included, measured
    // as the label lays them out (whole pixels, where the sum of the letters' widths rounds).
    const QStringList lines = QString(shown).split(QStringLiteral("\r\n"));
    const QFontMetrics fm(TextLabel->font());
    const int width = fm.boundingRect(QRect(), int(TextLabel->alignment()), TextLabel->text()).width();
    const QSize labelSize(width, static_cast<int>(lines.size()) * fm.lineSpacing());

    const TInfoBoxLayout l = LayoutInfoBox(labelSize, buttons);
    TextLabel->setGeometry(l.TextLabel);
    YesButton->setGeometry(l.YesButton);
    OkButton->setGeometry(l.OkButton);
    NoButton->setGeometry(l.NoButton);
    CloseButton->setGeometry(l.CloseButton);
    UpdateButton->setGeometry(l.UpdateButton);
    YesButton->setVisible(l.YesVisible);
    OkButton->setVisible(l.OkVisible);
    NoButton->setVisible(l.NoVisible);
    CloseButton->setVisible(l.HelpVisible);
    UpdateButton->setVisible(l.UpdateVisible);
    // Replaces the fixed size of the previous call; centring needs it, so it follows.
    setFixedSize(l.ClientSize);

    CentreWindow(this);
}

// Asks isHidden() rather than isVisible(), because a button meant to be shown still counts as not
// visible while the box itself is off screen. The update button is left out.
QList<QPushButton*> TInfoBox::ShownInTabOrder() const {
    QList<QPushButton*> shown;
    for (QPushButton* b : {YesButton, OkButton, NoButton, CloseButton})
        if (!b->isHidden())
            shown.append(b);
    return shown;
}

// Puts the focus on the first shown button at each showing, as a reused box may have it on one
// that is now hidden. In a question this is Yes.
void TInfoBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const auto shown = ShownInTabOrder();
    if (!shown.isEmpty())
        shown.first()->setFocus(Qt::OtherFocusReason);
}

void TInfoBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter presses the focused button; without one the key is dropped and the box stays open.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && !button->isHidden())
            button->click();
        return;
    case Qt::Key_Escape:
        // Escape presses the first shown of OK, No and close, so a question is answered with No.
        for (QPushButton* b : {OkButton, NoButton, CloseButton})
            if (!b->isHidden()) {
                b->click();
                return;
            }
        return;  // no cancel button: only the system close ends the box
    default:
        QDialog::keyPressEvent(event);
    }
}

// The visibility test keeps a close of an already hidden box from replacing its result.
void TInfoBox::closeEvent(QCloseEvent* event) {
    // The system close answers IDCANCEL.
    if (isVisible())
        done(IDCANCEL);
    event->accept();
}

void TInfoBox::Cancel() { done(IDCANCEL); }

// A set handler gets the box and decides whether to end it; nothing here closes it in that case,
// so exec goes on.
void TInfoBox::UpdateButtonClick() {
    if (UpdateHandler)
        UpdateHandler(*this);
    else
        done(IDCANCEL);
}

int ShowInfoBox(const QString& title, const QString& text, DialogButtons buttons) {
    if (!sharedBox) {
        sharedBox = new TInfoBox();
        // Deletes a kept box while the application object still exists, as widgets must not
        // outlive it. With the box as context, the connection disappears with it, and each new box
        // makes its own.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, sharedBox, [] { FreeInfoBox(); });
    }
    TInfoBox* box = sharedBox;
    box->Prepare(title, text, buttons);
    return box->exec();
}

void InfoBoxTell(const QString& title, const QString& text) {
    ShowInfoBox(title, text, dbOk);
    FreeInfoBox();
}

bool InfoBoxConfirm(const QString& title, const QString& text) {
    // Anything but IDNO counts as yes, IDCANCEL included; only the No path frees the box.
    if (ShowInfoBox(title, text, dbYes | dbNo) != IDNO)
        return true;
    FreeInfoBox();
    return false;
}

void InfoBoxHelp(const QString& title, const QString& text) {
    // dbClose alone brings up both the close and the update button.
    ShowInfoBox(title, text, dbClose);
    FreeInfoBox();
}

TInfoBox* InfoBox() { return sharedBox; }

// Works without a box too, since deleting a null pointer does nothing. Pointers obtained earlier
// from InfoBox() are invalid afterwards.
void FreeInfoBox() {
    delete sharedBox.data();
    sharedBox = nullptr;
}

}  // namespace pegu
