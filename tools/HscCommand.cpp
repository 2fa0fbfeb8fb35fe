// SPDX-License-Identifier: GPL-3.0-or-later
// pegu-tool hsc: shows a player file as text, or writes it again as the game would.
#include "HscCommand.h"

#include "FileAccess.h"
#include "GameState.h"
#include "PeguTool.h"
#include "PlayerFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace pegu {

namespace {

// Prints a player file as text or writes it again, and in both modes lists what the game's reading
// drops or changes. Both modes load the file once into a parsed state and its raw bytes. The
// repair list comes from walking those bytes a second time, record by record, and comparing each
// with what would be written back, so it needs bytes that already parsed without error. Rewriting
// finishes its checks, the serializing and the repair list before it touches the disk, then makes
// any backup, then replaces the target. The exit status follows from whether the repair list is
// empty.
const char* const HscHelp =
    "Usage: pegu-tool hsc FILE\n"
    "       pegu-tool hsc --rewrite IN OUT\n"
    "Show a player file as text: 'current C', 'players N', a 'player' line for each player,\n"
    "'highscores M' and an 'entry' line for each entry (names in UTF-8), then a 'repair' line\n"
    "for each thing the game drops or changes when it reads the file. With --rewrite, read\n"
    "IN and write it to OUT as the game would. OUT must be a regular file, a link to one, or\n"
    "not exist yet; anything else (a device, a FIFO, a folder) is refused before anything is\n"
    "written. Rewriting a repaired file onto itself first copies the original to a backup\n"
    "('IN.bak', 'IN.bak2', ...) and prints 'backup PATH'.\n"
    "Exit status: 0 when the file was read as it stands, 4 when it was read with repairs,\n"
    "1 when a file cannot be read or written, 2 on bad usage.\n";

// Reads the whole file into state; false with the reason on err.
bool ReadPlayerFile(const std::string& path, TGameState& state, QByteArray& data, std::ostream& err) {
    // The game's own bounded read: a FIFO or a device fails at once instead of blocking.
    QString why;
    if (ReadRegularFile(QString::fromStdString(path), MaxPlayerFileBytes, data, why) != TReadResult::Ok) {
        // The read may fail without giving a reason; the message then names a missing file as the
        // cause.
        if (why.isEmpty())
            why = SystemErrorText(ENOENT);
        err << "pegu-tool: cannot open " << path << ": " << why.toStdString() << '\n';
        return false;
    }
    try {
        // A malformed file is reported by an exception, turned here into false. Callers return at
        // once on false, so state and data are used only after a complete parse.
        ParsePlayerData(state, data);
    } catch (const std::exception& e) {
        err << "pegu-tool: cannot read " << path << ": " << e.what() << '\n';
        return false;
    }
    return true;
}

std::string Quoted(const QString& name) { return '"' + name.toStdString() + '"'; }

// Gives the bytes this one record would have in a newly saved file, for comparison with those it
// was read from.
QByteArray RecordBytes(const TPlayer& player) {
    std::ostringstream out(std::ios::binary);
    player.SaveToStream(out);
    return QByteArray::fromStdString(out.str());
}

// What the game's reading changed in one record, or nothing when it writes it back as it stood.
void DescribeRecord(const std::string& label, const TPlayer& player, const QByteArray& raw,
                    std::vector<std::string>& repairs) {
    QByteArray again;
    try {
        again = RecordBytes(player);
    } catch (const std::exception& e) {
        repairs.push_back(label + ": cannot be written back: " + e.what());
        return;
    }
    // Equal bytes mean nothing is lost, whatever flags the player carries.
    if (again == raw)
        return;
    // A record gets one line, for the first cause that fits. The name test reads the length from
    // byte 0: a value of 5 takes bytes 1 to 5. The cast keeps lengths above 127 from turning
    // negative where char is signed.
    if (player.LevelDamaged)
        repairs.push_back(label + ": damaged level dropped; a new level " + std::to_string(player.Level) +
                          " is made when it is played");
    else if (player.SolutionDropped)
        repairs.push_back(label + ": damaged solution dropped; a hint searches instead");
    else if (raw.mid(1, static_cast<unsigned char>(raw.at(0))).contains('\0'))
        repairs.push_back(label + ": name cut at its first zero byte");
    else
        repairs.push_back(label + ": written back differently");
}

// One line for each thing the game's reading drops or changes; empty when the file is
// written back byte for byte. The file is known to be readable, and state is what it read.
std::vector<std::string> Repairs(const TGameState& state, const QByteArray& data) {
    std::vector<std::string> repairs;
    std::istringstream in(data.toStdString(), std::ios::binary);
    // tellg gives -1 on a failed stream; the offsets hold because these bytes have already been
    // parsed once.
    auto at = [&] { return static_cast<qsizetype>(in.tellg()); };
    // A record's length is known only after parsing it, so its raw bytes are cut out afterwards: a
    // record starting at offset 2 with the stream then at 40 is the 38 bytes from 2 on.
    auto readRecord = [&](QByteArray& raw) {
        const qsizetype start = at();
        auto player = TPlayer::CreateFromStream(in);
        raw = data.mid(start, at() - start);
        return player;
    };

    // The file starts with two single bytes, the current player's index and the number of player
    // records.
    const int current = static_cast<unsigned char>(in.get());
    const int count = static_cast<unsigned char>(in.get());
    TPlayerList players;
    // These are plain pointers to players owned by the list, valid only while the list holds them.
    std::vector<std::pair<TPlayer*, int>> recordOf;  // kept player, its record
    TPlayer* currentPlayer = nullptr;
    QStringList fileOrder;
    for (int i = 0; i < count; ++i) {
        QByteArray raw;
        auto player = readRecord(raw);
        const std::string label = "player record " + std::to_string(i) + " " + Quoted(player->Name);
        // The pointer is taken before the move and afterwards only compared, since a refused
        // player may no longer exist. Add returns the player now holding the name: the same
        // pointer when this record was accepted, an earlier player when the name was taken.
        TPlayer* read = player.get();
        TPlayer* held = players.Add(std::move(player));
        if (held == read) {
            DescribeRecord(label, *held, raw, repairs);
            recordOf.emplace_back(held, i);
            fileOrder << held->Name;
        } else {
            // Finds the record number of the player who kept the name. With "Anna" in records 0
            // and 1, record 1 is reported as dropped in favour of record 0.
            int first = 0;
            for (const auto& [p, record] : recordOf)
                if (p == held)
                    first = record;
            repairs.push_back(label + " dropped: the name is held by player record " + std::to_string(first) + " " +
                              Quoted(held->Name));
        }
        // When the index points to a dropped duplicate, the player holding the name becomes
        // current. With "Anna" in records 0 and 1 and index 1, the first Anna is current.
        if (i == current && held)
            currentPlayer = held;
    }
    QStringList listOrder;
    for (int i = 0; i < players.Count(); ++i)
        listOrder << players.Names(i);
    // Both lists hold only kept players, so a dropped duplicate alone does not count as a change
    // of order.
    if (listOrder != fileOrder)
        repairs.push_back("players put in name order");
    // The index is looked up again because dropping and sorting shift positions. 255 stands for no
    // player: at most 255 records exist, numbered 0 to 254, so it cannot be a real index. A file
    // that already says 255 therefore gives no repair line.
    const int written = currentPlayer ? players.IndexOf(currentPlayer->Name) : 255;
    if (written != current)
        repairs.push_back(currentPlayer ? "current player index " + std::to_string(current) + " becomes " +
                                              std::to_string(written) + " (the same player)"
                                        : "current player index " + std::to_string(current) +
                                              " names no player; written as 255 (none)");

    // High-score entries use the same record format, but do not pass through the player list, so
    // equal names are not reported here.
    const int entries = static_cast<unsigned char>(in.get());
    for (int i = 0; i < entries; ++i) {
        QByteArray raw;
        const auto entry = readRecord(raw);
        DescribeRecord("high-score entry " + std::to_string(i) + " " + Quoted(entry->Name), *entry, raw, repairs);
    }
    // The stream now stands behind the last record: at 117 in a file of 120 bytes, 3 bytes are
    // left over.
    if (const qsizetype rest = data.size() - at(); rest > 0)
        repairs.push_back(std::to_string(rest) + " bytes after the last record dropped");

    // Whatever else keeps the file from being written back as it stood.
    if (repairs.empty() && !WritesBackTheSame(state, data))
        repairs.push_back("file written back differently");
    return repairs;
}

// What stands at a path that is no regular file, in the tool's words.
std::string KindOf(const QString& path) {
    struct stat st {};
    // stat follows links. This function is asked about something that is no regular file or about
    // a link without a target, so failure is put down to the link.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return "a link to nothing";
    if (S_ISDIR(st.st_mode))
        return "a folder";
    if (S_ISFIFO(st.st_mode))
        return "a FIFO";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return "a device";
    if (S_ISSOCK(st.st_mode))
        return "a socket";
    return "no regular file";
}

int Rewrite(const std::string& in, const std::string& out, std::ostream& text, std::ostream& err) {
    TGameState state;
    QByteArray data;
    if (!ReadPlayerFile(in, state, data, err))
        return ToolFileError;

    // Only a regular file is replaced (through a link, as cp writes), or a new one made;
    // nothing is written when OUT is anything else.
    const QString outPath = QString::fromStdString(out);
    // The target holds the file found behind any link. Later steps use that file, while messages
    // name the path the user typed. A link to nothing is refused, not used to create a file
    // elsewhere.
    const TWriteTarget target = ResolveWriteTarget(outPath);
    if (target.Kind == TWriteTarget::Other || (target.Linked && target.Kind == TWriteTarget::Absent)) {
        err << "pegu-tool: cannot write " << out << ": it is " << KindOf(outPath)
            << "; only a regular file is replaced\n";
        return ToolFileError;
    }
    // A mistyped folder is an error, not a folder to be made.
    const QFileInfo folder(QFileInfo(target.File).absolutePath());
    // The folder checked is that of the resolved file. The message tells a name that exists but is
    // no folder from one that does not exist.
    if (!folder.isDir()) {
        err << "pegu-tool: cannot write " << out << ": " << std::strerror(folder.exists() ? ENOTDIR : ENOENT) << '\n';
        return ToolFileError;
    }

    QByteArray bytes;
    try {
        // Serializing comes before the backup and the replacement, so a player that cannot be
        // written stops the command with the disk unchanged.
        bytes = SerializePlayerData(state);
    } catch (const std::exception& e) {
        err << "pegu-tool: cannot write " << out << ": " << e.what() << '\n';
        return ToolFileError;
    }
    const std::vector<std::string> repairs = Repairs(state, data);
    QString why;
    // Onto its own input, what the repairs drop is kept first, as the game keeps it.
    if (!repairs.empty() && target.Kind == TWriteTarget::Regular && SameFile(QString::fromStdString(in), target.File)) {
        // An empty path means no free backup name was found; WriteNewFile is then skipped and
        // leaves no reason, hence the separate wording. Either failure ends the command while the
        // original still stands.
        const QString backup = BackupPathFor(QString::fromStdString(in));
        if (backup.isEmpty() || !WriteNewFile(backup, data, why)) {
            err << "pegu-tool: cannot back up " << in << " before rewriting it: "
                << (backup.isEmpty() ? "no free backup name" : why.toStdString()) << "; nothing written\n";
            return ToolFileError;
        }
        // Printed before the replacement, so the user learns of the backup even if that step
        // fails.
        text << "backup " << backup.toStdString() << '\n';
    }
    if (!ReplaceFile(target.File, bytes, why)) {
        err << "pegu-tool: cannot write " << out << ": " << why.toStdString() << '\n';
        return ToolFileError;
    }
    // Repairs are listed only once the new file is in place, so after a failed write no repair is
    // reported as done.
    for (const std::string& repair : repairs)
        text << "repair " << repair << '\n';
    return repairs.empty() ? ToolOk : ToolReadWithRepairs;
}

}  // namespace

int RunHscCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // A help flag counts at any position, so "--rewrite IN --help" prints the help and writes
    // nothing.
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h") {
            out << HscHelp;
            return 0;
        }

    if (args.size() == 3 && args[0] == "--rewrite")
        return Rewrite(args[1], args[2], out, err);
    // A single argument with a leading dash is taken for an unknown option; a file of such a name
    // can be given as "./-name".
    if (args.size() != 1 || args[0].starts_with("-")) {
        err << "pegu-tool: hsc needs FILE or --rewrite IN OUT (see 'pegu-tool hsc --help')\n";
        return 2;
    }
    TGameState state;
    QByteArray data;
    if (!ReadPlayerFile(args[0], state, data, err))
        return ToolFileError;

    // This index is the raw byte from the file, while the player count below is that after
    // reading. A file of three records with one duplicate name shows 2 players, and the index may
    // still be the one its repair line corrects. Byte 0 exists because the file was parsed.
    out << "current " << static_cast<int>(static_cast<unsigned char>(data.at(0))) << '\n';
    out << "players " << state.PlayerList.Count() << '\n';
    for (int i = 0; i < state.PlayerList.Count(); ++i) {
        const TPlayer& p = *state.PlayerList.Players(i);
        out << "player " << i << " name=" << Quoted(p.Name) << " level=" << p.Level
            << " points=" << p.Points << " balls=" << p.Puzzle.BallCount()
            << " holes=" << p.Puzzle.Count(StateHole) << " moves=" << p.Puzzle.Moves.Length() << '\n';
    }
    out << "highscores " << state.HighScores.Count() << '\n';
    for (int i = 0; i < state.HighScores.Count(); ++i)
        out << "entry " << i << " name=" << Quoted(state.HighScores.Name(i))
            << " level=" << state.HighScores.Level(i) << " points=" << state.HighScores.Points(i) << '\n';
    const std::vector<std::string> repairs = Repairs(state, data);
    for (const std::string& repair : repairs)
        out << "repair " << repair << '\n';
    return repairs.empty() ? ToolOk : ToolReadWithRepairs;
}

}  // namespace pegu
