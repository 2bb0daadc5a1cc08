// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The media control layer that plays the music, mciSendStringA, over a
// sequencer back end. It understands these command strings:
//   open DEVICE type sequencer
//   play DEVICE [from 0] [notify]
//   close DEVICE
// The device is named by the music file's path, which may hold blanks, so
// the keywords are taken off the ends of the text rather than split on words.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "platform/Platform.h"

namespace kelda {

// Results of a command: 0 is success, anything else an error number.
constexpr long MCIERR_UNRECOGNIZED_COMMAND = 261;
constexpr long MCIERR_HARDWARE = 262;             // no audio device could be opened
constexpr long MCIERR_INVALID_DEVICE_NAME = 263;  // no device of that name is open
constexpr long MCIERR_DEVICE_OPEN = 265;
constexpr long MCIERR_FILE_NOT_FOUND = 275;
constexpr long MCIERR_INVALID_FILE = 296;  // the file is no playable MIDI file

struct MciCommand {
    enum class Verb { Open, Play, Close };
    Verb verb;
    std::string device;
    bool notify = false;  // play only
};

// nullopt: not one of the commands above.
std::optional<MciCommand> ParseMciCommand(const std::string& text);

// What plays the pieces. The layer calls Open only for a device not open,
// Play, Stop and Close only for one that is.
class Sequencer {
public:
    virtual ~Sequencer() = default;
    virtual bool FileExists(const std::string& device) = 0;
    // Loads the piece: 0, MCIERR_HARDWARE or MCIERR_INVALID_FILE.
    virtual long Open(const std::string& device) = 0;
    // Starts the piece from its beginning, in place of whatever plays. With
    // notify, the play ends in one MM_MCINOTIFY to the main window:
    // MCI_NOTIFY_SUCCESSFUL at its end, MCI_NOTIFY_SUPERSEDED when a later
    // play with notify takes its place, MCI_NOTIFY_ABORTED when stopped first.
    virtual long Play(const std::string& device, bool notify) = 0;
    virtual void Stop() = 0;
    virtual void Close(const std::string& device) = 0;
};

class MediaControl {
public:
    explicit MediaControl(Sequencer& sequencer) : sequencer_(sequencer) {}

    // mciSendStringA. withCallback: the main window may be notified.
    long Send(const std::string& command, bool withCallback);

private:
    Sequencer& sequencer_;
    std::set<std::string> open_;
    std::string playing_;  // the device started last, while it is open
};

}  // namespace kelda
