// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services/MediaControl.h"

#include <string_view>

namespace kelda {

namespace {

// Turns a command string into a verb and a device name, then carries it out on the sequencer.
// Parsing peels keywords off a view of the text, which shrinks only when a keyword matches. Send
// checks the device against the set of open ones before it acts, and records a change there only
// once the sequencer has accepted an open or been told to close.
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
        // The notify keyword stands last, so it must come off first. From "play a b.mid from 0
        // notify" this leaves "a b.mid"; in the other order " from 0" would stay in the device
        // name.
        bool notify = TakeSuffix(rest, " notify");
        TakeSuffix(rest, " from 0");  // playing always starts from the beginning
        return MciCommand{MciCommand::Verb::Play, std::string(rest), notify};
    }
    if (TakePrefix(rest, "close ")) return MciCommand{MciCommand::Verb::Close, std::string(rest)};
    return std::nullopt;
}

long MediaControl::Send(const std::string& command, bool withCallback) {
    std::optional<MciCommand> parsed = ParseMciCommand(command);
    if (!parsed) return MCIERR_UNRECOGNIZED_COMMAND;
    const std::string& device = parsed->device;
    bool isOpen = open_.count(device) != 0;
    switch (parsed->verb) {
        case MciCommand::Verb::Open: {
            // The file is checked first, so opening an already open device whose file is gone
            // reports the missing file.
            if (device.empty() || !sequencer_.FileExists(device)) return MCIERR_FILE_NOT_FOUND;
            if (isOpen) return MCIERR_DEVICE_OPEN;
            long result = sequencer_.Open(device);
            // A failed open is not recorded, so a later play or close of that device returns
            // MCIERR_INVALID_DEVICE_NAME.
            if (result == 0) open_.insert(device);
            return result;
        }
        case MciCommand::Verb::Play: {
            if (!isOpen) return MCIERR_INVALID_DEVICE_NAME;
            // Without a callback window there is no one to notify.
            long result = sequencer_.Play(device, parsed->notify && withCallback);
            playing_ = result == 0 ? device : std::string();
            return result;
        }
        case MciCommand::Verb::Close:
            if (!isOpen) return MCIERR_INVALID_DEVICE_NAME;
            // Closing a device other than the one started last leaves the music running. A piece
            // that ended by itself is still named here, so it gets a Stop too.
            if (playing_ == device) {
                sequencer_.Stop();
                playing_.clear();
            }
            sequencer_.Close(device);
            open_.erase(device);
            return 0;
    }
    return MCIERR_UNRECOGNIZED_COMMAND;
}

}  // namespace kelda
