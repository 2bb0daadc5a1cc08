// The command strings of the media control layer that plays the music:
//   open DEVICE type sequencer
//   play DEVICE [from 0] [notify]
//   close DEVICE
// The device is named by the music file's path, which may hold blanks, so
// the keywords are taken off the ends of the text rather than split on words.
#pragma once

#include <optional>
#include <string>

namespace kelda::qt {

// Results of a command: 0 is success, anything else an error number.
constexpr long MCIERR_UNRECOGNIZED_COMMAND = 261;
constexpr long MCIERR_HARDWARE = 262;  // no audio device could be opened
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

}  // namespace kelda::qt
