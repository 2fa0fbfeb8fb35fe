// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes given as a player file must load or fail cleanly.
#include "PlayerFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pegu;
    TGameState state;
    try {
        ParsePlayerData(state, QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                                       static_cast<qsizetype>(size)));
    } catch (const EStreamReadError&) {
        return 0;
    }
    // Whatever loads must write, and what it writes must load to the same bytes.
    const QByteArray written = SerializePlayerData(state);
    TGameState again;
    ParsePlayerData(again, written);
    if (SerializePlayerData(again) != written)
        std::abort();
    return 0;
}
