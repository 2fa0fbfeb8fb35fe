// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's own title bar: centred caption, help and about, minimise and close.
#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace pegu {

class TTitleBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int BarHeight = 26;

    explicit TTitleBar(QWidget* parent);

    void SetCaption(const QString& caption);
    QString Caption() const;

    QToolButton* HelpButton;
    QToolButton* AboutButton;
    QToolButton* MinimizeBtn;
    QToolButton* CloseBtn;

signals:
    void HelpPressed();
    void AboutPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString captionText_;
    QLabel* caption_;
};

}  // namespace pegu
