/*
 * Matches the leading keyword, then strips known endings, so whatever lies between is the device
 * name, even when it is empty. Keywords must match exactly, in lower case with single blanks.
 */
#include "platform/qt/MciCommand.h"

#include <string_view>

namespace kelda::qt {

namespace {

// Changes `text` only on a match, so after a failed try the next keyword is tested against the
// whole command.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

bool TakeSuffix(std::string_view& text, std::string_view suffix) {
    if (!text.ends_with(suffix)) return false;
    text.remove_suffix(suffix.size());
    return true;
}

}  // namespace

std::optional<MciCommand> ParseMciCommand(const std::string& text) {
    std::string_view rest = text;
    if (TakePrefix(rest, "open ")) {
        if (!TakeSuffix(rest, " type sequencer")) return std::nullopt;
        return MciCommand{MciCommand::Verb::Open, std::string(rest)};
    }
    if (TakePrefix(rest, "play ")) {
        // " notify" stands last, so it must go before " from 0" can be an ending: "play a b.mid
        // from 0 notify" leaves "a b.mid".
        bool notify = TakeSuffix(rest, " notify");
        TakeSuffix(rest, " from 0");  // playing always starts from the beginning
        return MciCommand{MciCommand::Verb::Play, std::string(rest), notify};
    }
    if (TakePrefix(rest, "close ")) return MciCommand{MciCommand::Verb::Close, std::string(rest)};
    return std::nullopt;
}

}  // namespace kelda::qt
