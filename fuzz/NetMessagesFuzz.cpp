// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Any bytes from the network, in pieces of any size, to the host's reader and
// to a peer's: each takes them or refuses them without harm, and every message
// it takes writes back to the very bytes it came from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/desktop/logic/NetMessages.h"

namespace {

template <typename Message>
void Check(std::string_view bytes, std::size_t piece) {
    kelda::qt::NetDecoder<Message> decoder;
    std::string written;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        decoder.Feed(bytes.substr(at, piece));
        while (auto m = decoder.Next()) written += kelda::qt::EncodeNet(*m);
    }
    if (bytes.substr(0, written.size()) != written) std::abort();
    if (decoder.Failed() && decoder.Fault().empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t piece = 1 + data[0] % 16u;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    Check<kelda::qt::NetToHost>(bytes, piece);
    Check<kelda::qt::NetToPeer>(bytes, piece);
    return 0;
}
