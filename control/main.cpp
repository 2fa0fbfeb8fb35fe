// SPDX-License-Identifier: GPL-3.0-or-later
// Pegu's entry point.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pegu"));
    QApplication::setApplicationVersion(QStringLiteral(PEGU_VERSION));

    QLabel window(QStringLiteral("Pegu – Solo Halma"));
    window.setAlignment(Qt::AlignCenter);
    window.setWindowTitle(QStringLiteral("Pegu"));
    window.resize(480, 360);
    window.show();
    return app.exec();
}
