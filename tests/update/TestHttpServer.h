// SPDX-License-Identifier: GPL-3.0-or-later
// A tiny HTTP server on 127.0.0.1 for the update tests: fixed answers per path, optionally slow.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace pegu::test {

struct Route {
    int Status = 200;
    QByteArray Body;
    QByteArray ExtraHeaders; // whole lines, each ending with "\r\n"
    int ChunkSize = 0;       // 0: the whole body at once
    int ChunkDelayMs = 0;
};

class TestHttpServer : public QObject {
    Q_OBJECT

public:
    // Takes a server of any kind (a QSslServer for HTTPS); a plain one by default.
    explicit TestHttpServer(std::unique_ptr<QTcpServer> server = nullptr)
        : server_(server ? std::move(server) : std::make_unique<QTcpServer>()) {
        connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this,
                &TestHttpServer::Accept);
    }

    bool Listen() { return server_->listen(QHostAddress(QHostAddress::LocalHost), 0); }
    quint16 Port() const { return server_->serverPort(); }
    QString BaseUrl(const QString& scheme = QStringLiteral("http")) const {
        return QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(Port());
    }

    void Set(const QString& path, const Route& route) { routes_[path] = route; }
    void Clear() { routes_.clear(); }
    // The paths asked for, in order.
    QStringList Requests;

signals:
    // After each slow chunk: its number from 1 and the socket it went to.
    void ChunkSent(int number);

private:
    void Accept() {
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                buffer->append(socket->readAll());
                if (!buffer->contains("\r\n\r\n") || buffer->isEmpty())
                    return;
                const QList<QByteArray> requestLine = buffer->left(buffer->indexOf("\r\n")).split(' ');
                buffer->clear();
                const QString path = requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
                Requests << path;
                Answer(socket, routes_.value(path, Route{404, "not found", {}, 0, 0}));
            });
        }
    }

    void Answer(QTcpSocket* socket, const Route& route) {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(route.Status) + " X\r\n"
                          "Content-Length: " + QByteArray::number(route.Body.size()) + "\r\n"
                          "Connection: close\r\n" + route.ExtraHeaders + "\r\n";
        socket->write(head);
        if (route.ChunkSize <= 0) {
            socket->write(route.Body);
            socket->disconnectFromHost();
            return;
        }
        auto* timer = new QTimer(socket);
        auto sent = std::make_shared<int>(0);
        QPointer<QTcpSocket> guarded(socket);
        connect(timer, &QTimer::timeout, this, [this, guarded, timer, sent, route] {
            if (!guarded || guarded->state() != QAbstractSocket::ConnectedState) {
                timer->stop();
                return;
            }
            const QByteArray chunk = route.Body.mid(*sent, route.ChunkSize);
            *sent += int(chunk.size());
            guarded->write(chunk);
            emit ChunkSent(*sent / route.ChunkSize);
            if (guarded && *sent >= route.Body.size()) {
                timer->stop();
                guarded->disconnectFromHost();
            }
        });
        timer->start(route.ChunkDelayMs);
    }

    std::unique_ptr<QTcpServer> server_;
    QHash<QString, Route> routes_;
};

} // namespace pegu::test
