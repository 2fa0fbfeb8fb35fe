// SPDX-License-Identifier: GPL-3.0-or-later
// The messages of a Qt Linguist translation file (.ts), read for tests.
// Header only; needs Qt Core.
#pragma once

#include <QFile>
#include <QString>
#include <QXmlStreamReader>

#include <vector>

namespace pegu::test {

struct TTsMessage {
    QString Context;
    QString Source;
    QString Translation;
    QString Type;  // "unfinished", "obsolete", "vanished", ... or empty for a finished one
};

namespace tsfile {

// The text of the element the reader stands on; lupdate writes a CR as <byte value="xd"/>.
inline QString ElementText(QXmlStreamReader& xml) {
    QString text;
    const QString element = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters()) {
            text += xml.text();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("byte")) {
            QString value = xml.attributes().value(QLatin1String("value")).toString();
            bool ok = false;
            const uint code = value.startsWith(QLatin1Char('x')) ? value.mid(1).toUInt(&ok, 16) : value.toUInt(&ok);
            if (ok)
                text += QChar(char16_t(code));
        } else if (xml.isEndElement() && xml.name() == element) {
            break;
        }
    }
    return text;
}

}  // namespace tsfile

// Every message of the file, in its order; an error names what went wrong.
inline std::vector<TTsMessage> ReadTsFile(const QString& path, QString* error) {
    std::vector<TTsMessage> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open ") + path;
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    TTsMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("message")) {
                message = TTsMessage{context, {}, {}, {}};
            } else if (xml.name() == QLatin1String("source")) {
                message.Source = tsfile::ElementText(xml);
            } else if (xml.name() == QLatin1String("translation")) {
                message.Type = xml.attributes().value(QLatin1String("type")).toString();
                message.Translation = tsfile::ElementText(xml);
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            messages.push_back(message);
        }
    }
    if (xml.hasError())
        *error = path + QStringLiteral(": ") + xml.errorString();
    return messages;
}

}  // namespace pegu::test
