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

// A hostile answer: announces any length (or none), then sends one piece after another.
struct Stream {
    qint64 AnnouncedLength = -1; // -1: no Content-Length, the body ends when the server closes
    QByteArray Piece = "x";
    int DelayMs = 0;             // between pieces; 0: as fast as the client takes them
    qint64 TotalBytes = -1;      // -1: until the client goes away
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
    ~TestHttpServer() override {
        // The sockets and their timers go with the server; they must not call back into this.
        const auto children = server_->findChildren<QObject*>();
        for (QObject* child : children)
            child->disconnect(this);
    }

    bool Listen() { return server_->listen(QHostAddress(QHostAddress::LocalHost), 0); }
    quint16 Port() const { return server_->serverPort(); }
    QString BaseUrl(const QString& scheme = QStringLiteral("http")) const {
        return QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(Port());
    }

    void Set(const QString& path, const Route& route) { routes_[path] = route; }
    void SetStream(const QString& path, const Stream& stream) { streams_[path] = stream; }
    void Clear() {
        routes_.clear();
        streams_.clear();
    }
    // Bytes of body sent by streams so far, and streams still sending.
    qint64 StreamedBytes = 0;
    int OpenStreams = 0;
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
                if (streams_.contains(path)) {
                    AnswerStream(socket, streams_.value(path));
                    return;
                }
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

    void AnswerStream(QTcpSocket* socket, const Stream& stream) {
        QByteArray head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
        if (stream.AnnouncedLength >= 0)
            head += "Content-Length: " + QByteArray::number(stream.AnnouncedLength) + "\r\n";
        socket->write(head + "\r\n");
        auto* timer = new QTimer(socket);
        ++OpenStreams;
        connect(timer, &QObject::destroyed, this, [this] { --OpenStreams; });
        auto sent = std::make_shared<qint64>(0);
        QPointer<QTcpSocket> guarded(socket);
        auto finish = [timer] { timer->stop(); };
        connect(timer, &QTimer::timeout, this, [this, guarded, sent, stream, finish] {
            if (!guarded || guarded->state() != QAbstractSocket::ConnectedState) {
                finish();
                return;
            }
            // A flood waits only for the socket, never for memory of its own.
            if (guarded->bytesToWrite() > 1024 * 1024)
                return;
            QByteArray piece = stream.Piece;
            if (stream.TotalBytes >= 0)
                piece.truncate(qsizetype(qMin<qint64>(piece.size(), stream.TotalBytes - *sent)));
            guarded->write(piece);
            *sent += piece.size();
            StreamedBytes += piece.size();
            if (stream.TotalBytes >= 0 && *sent >= stream.TotalBytes) {
                finish();
                guarded->disconnectFromHost();
            }
        });
        timer->start(stream.DelayMs);
    }

    std::unique_ptr<QTcpServer> server_;
    QHash<QString, Route> routes_;
    QHash<QString, Stream> streams_;
};

} // namespace pegu::test
