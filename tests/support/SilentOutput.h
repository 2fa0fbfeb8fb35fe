// SPDX-License-Identifier: GPL-3.0-or-later
// An audio output that takes every sound at once and plays none: the game's sound paths run as
// with a sound card, without a sound server. Header only; needs pegu_services.
#pragma once

#include "Services.h"

#include <memory>

namespace pegu::test {

class TSilentOutput : public TSoundBackend {
public:
    bool HasOutput() override { return true; }
    bool Open(int, int) override { return true; }
    qint64 BytesFree() override { return 1 << 20; }
    qint64 Write(const char*, qint64 size) override { return size; }
    qint64 BufferSize() override { return 1024; }
    void Close() override {}
};

// While it lives, the program's sounds go to a silent output.
struct TWithSilentOutput {
    TWithSilentOutput() {
        SetSoundBackend(std::make_unique<TSilentOutput>());
        WaitForSoundSystem(10000);
    }
    ~TWithSilentOutput() {
        SetSoundBackend(nullptr);
        WaitForSoundSystem(10000);
    }
};

}  // namespace pegu::test
