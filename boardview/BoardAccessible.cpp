// SPDX-License-Identifier: GPL-3.0-or-later
// The board as a screen reader sees it.
#include "BoardAccessible.h"

#include "BoardView.h"

#include <QAccessibleWidget>

#include <mutex>

namespace pegu {

namespace {

// Speaks for the board to Qt's accessibility: the registered factory makes one of these for a
// TBoardView, and its name is read from the view at each call, so it follows the keyboard's focus
// without storing anything.
class TBoardAccessible : public QAccessibleWidget {
public:
    explicit TBoardAccessible(TBoardView* board) : QAccessibleWidget(board, QAccessible::Table) {}

    QString text(QAccessible::Text kind) const override {
        const auto* board = static_cast<const TBoardView*>(widget());
        switch (kind) {
        case QAccessible::Name:
            // The square in focus is what the reader says when the focus moves.
            return board->FocusSquare() != 0 ? board->SquareDescription(board->FocusSquare())
                                             : TBoardView::tr("Spielfeld");
        case QAccessible::Description:
            return TBoardView::tr("Spielfeld: die Pfeiltasten wählen ein Feld, Leertaste oder Eingabe "
                                     "wählt den Stein darauf oder springt auf das leere Feld.");
        default:
            return QAccessibleWidget::text(kind);
        }
    }
};

QAccessibleInterface* boardFactory(const QString& className, QObject* object) {
    // The name must match the one in the meta-object, namespace included. A null answer leaves the
    // object to other factories.
    if (className == QLatin1String("pegu::TBoardView") && object && object->isWidgetType())
        return new TBoardAccessible(static_cast<TBoardView*>(object));
    return nullptr;
}

}  // namespace

void InstallBoardAccessibility() {
    static std::once_flag once;
    // The view's constructor comes here, so a second view must add no second factory.
    std::call_once(once, [] { QAccessible::installFactory(boardFactory); });
}

}  // namespace pegu
