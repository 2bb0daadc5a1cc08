#include "platform/scripted/Scenario.h"

#include <charconv>
#include <functional>
#include <optional>
#include <sstream>
#include <vector>

#include "form/Form1.h"
#include "core/Game.h"
#include "core/NumberText.h"
#include "core/StateFields.h"
#include "platform/scripted/ScriptedPlatform.h"

namespace kelda {

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The rest of the line after `count` words and one blank.
std::string RestAfter(const std::string& line, int count) {
    std::size_t pos = 0;
    for (int i = 0; i < count; ++i) {
        pos = line.find(' ', pos);
        if (pos == std::string::npos) return "";
        ++pos;
    }
    return line.substr(pos);
}

std::optional<long> ParseInteger(const std::string& text) {
    long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<double> ParseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    if (in.fail() || !in.eof()) return std::nullopt;
    return value;
}

std::string Unplus(std::string text) {
    for (char& c : text)
        if (c == '+') c = ' ';
    return text;
}

std::optional<MenuItem> MenuItemByName(const std::string& name) {
    for (MenuItem m : {MenuItem::mnuNewGame, MenuItem::mnupause, MenuItem::mnuGS, MenuItem::mnuHS,
                       MenuItem::mnuClear, MenuItem::mnuExit, MenuItem::mnuKB, MenuItem::mnuAbt})
        if (name == MenuItemName(m)) return m;
    return std::nullopt;
}

class ScenarioRun {
public:
    ScenarioRun(std::ostream& trace) : trace_(trace), platform_(trace), game_(platform_) {}

    void Run(std::istream& scenario) {
        std::string line;
        int number = 0;
        while (std::getline(scenario, line)) {
            ++number;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // A line of blanks is as empty as an empty one: it holds no word.
            if (Words(line).empty() || line[0] == '#') continue;
            Directive(number, line);
        }
        if (!ended_) Guard([&] { StartUp(); });
        platform_.Flush();
    }

    int status() const { return status_; }

private:
    using Action = std::function<void()>;

    [[noreturn]] static void Bad(int number, const std::string& what) { throw ScenarioError(number, what); }

    void Guard(const Action& action) {
        if (ended_) return;
        try {
            action();
        } catch (const ProgramEnded& end) {
            platform_.Flush();
            trace_ << "end\n";
            ended_ = true;
            status_ = end.status;
        }
    }

    void StartUp() {
        if (started_) return;
        started_ = true;
        Form_Load(game_);
    }

    // A directive that acts on the running program starts it first.
    void Act(const Action& action) {
        Guard([&] {
            StartUp();
            action();
        });
    }

    void Setup(const Action& action) {
        if (!ended_) action();
    }

    void PrintState() {
        std::ostringstream line;
        line << "state";
        for (const StateField& f : StateFields(game_.gs, game_.form1)) {
            line << ' ' << f.name << '=';
            if (f.integer) line << *f.integer;
            else line << NumberText(*f.number, '.');
        }
        line << " Timer1.Enabled=" << (platform_.TimerEnabled() ? 1 : 0)
             << " Timer1.Interval=" << platform_.TimerInterval()
             << " mnupause.Caption=" << platform_.MenuCaption(MenuItem::mnupause);
        platform_.Flush();
        trace_ << line.str() << '\n';
    }

    int Code(int number, const std::vector<std::string>& w) {
        if (w.size() != 2) Bad(number, w[0] + " takes one code");
        auto code = ParseInteger(w[1]);
        if (!code) Bad(number, "not a code: " + w[1]);
        return static_cast<int>(*code);
    }

    void Directive(int number, const std::string& line) {
        std::vector<std::string> w = Words(line);
        const std::string& d = w[0];
        if (d == "random") {
            if (w.size() < 2) Bad(number, "random needs a number");
            std::vector<double> values;
            for (std::size_t i = 1; i < w.size(); ++i) {
                auto v = ParseNumber(w[i]);
                if (!v || *v < 0 || *v >= 1) Bad(number, "not a number 0 <= V < 1: " + w[i]);
                values.push_back(*v);
            }
            Setup([&] { for (double v : values) platform_.QueueRandom(v); });
        } else if (d == "setting") {
            if (w.size() < 3) Bad(number, "setting needs SECTION KEY TEXT");
            std::string text = RestAfter(line, 3);
            Setup([&] { platform_.SetStoredSetting(w[1], w[2], text); });
        } else if (d == "failwrites" || d == "failstart") {
            if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) Bad(number, d + " takes on or off");
            bool on = w[1] == "on";
            Setup([&] { d == "failwrites" ? platform_.SetFailWrites(on) : platform_.SetFailStart(on); });
        } else if (d == "missing") {
            if (w.size() != 2) Bad(number, "missing takes one name");
            Setup([&] { platform_.SetMissing(w[1]); });
        } else if (d == "registry") {
            if (w.size() < 3) Bad(number, "registry needs KEYPATH VALUENAME TEXT");
            std::string text = RestAfter(line, 3);
            Setup([&] { platform_.SetRegistryValue(Unplus(w[1]), Unplus(w[2]), text); });
        } else if (d == "exists") {
            std::string path = RestAfter(line, 1);
            if (path.empty()) Bad(number, "exists needs a path");
            Setup([&] { platform_.SetExists(path); });
        } else if (d == "answer") {
            DialogAnswer answer = ParseAnswer(number, line, w);
            Setup([&] { platform_.QueueAnswer(answer); });
        } else if (d == "keydown" || d == "keyup" || d == "keypress") {
            int code = Code(number, w);
            Act([&] {
                if (d == "keydown") Form_KeyDown(game_, code, 0);
                else if (d == "keyup") Form_KeyUp(game_, code, 0);
                else Form_KeyPress(game_, code);
            });
        } else if (d == "click") {
            if (w.size() != 2) Bad(number, "click takes one menu item");
            auto item = MenuItemByName(w[1]);
            if (!item) Bad(number, "no such menu item: " + w[1]);
            Act([&] { MenuClick(game_, *item); });
        } else if (d == "notify") {
            int code = Code(number, w);
            if (code < 0) Bad(number, "notify takes a wParam of 0 or more");
            Act([&] { platform_.PostNotify(static_cast<std::uintptr_t>(code)); });
        } else if (d == "tick") {
            if (w.size() > 2) Bad(number, "tick takes at most one count");
            long count = 1;
            if (w.size() == 2) {
                auto n = ParseInteger(w[1]);
                if (!n || *n < 0) Bad(number, "not a tick count: " + w[1]);
                count = *n;
            }
            Act([&] {
                for (long i = 0; i < count && !ended_; ++i) {
                    if (!platform_.TimerEnabled()) continue;
                    Timer1_Timer(game_);
                    PrintState();
                }
            });
        } else if (d == "set") {
            if (w.size() != 3) Bad(number, "set takes NAME VALUE");
            StateField* field = nullptr;
            auto fields = StateFields(game_.gs, game_.form1);
            for (StateField& f : fields)
                if (w[1] == f.name) field = &f;
            if (!field) Bad(number, "no such field: " + w[1]);
            auto value = ParseNumber(w[2]);
            if (!value) Bad(number, "not a number: " + w[2]);
            // The range first: a double far outside long's range cannot be cast to it.
            if (field->integer && (*value < -32768 || *value > 32767 || *value != static_cast<long>(*value)))
                Bad(number, w[1] + " takes a 16-bit integer");
            StateField target = *field;
            Act([&] {
                if (target.integer) *target.integer = static_cast<int16>(*value);
                else *target.number = *value;
            });
        } else if (d == "state") {
            if (w.size() != 1) Bad(number, "state takes nothing");
            Act([&] { PrintState(); });
        } else {
            Bad(number, "unknown directive: " + d);
        }
    }

    DialogAnswer ParseAnswer(int number, const std::string& line, const std::vector<std::string>& w) {
        if (w.size() < 2) Bad(number, "answer needs a kind");
        DialogAnswer a;
        a.kind = w[1];
        a.line = number;
        if (a.kind == "text") {
            a.text = RestAfter(line, 2);
        } else if (a.kind == "speed") {
            if (w.size() != 3) Bad(number, "answer speed takes N");
            auto n = ParseInteger(w[2]);
            if (!n || *n < 1 || *n > 500) Bad(number, "speed must be 1 … 500");
            a.speed = static_cast<int>(*n);
        } else if (a.kind == "ok" || a.kind == "yes" || a.kind == "no" || a.kind == "cancel" ||
                   a.kind == "sysinfo") {
            if (w.size() != 2) Bad(number, "answer " + a.kind + " takes nothing more");
        } else {
            Bad(number, "unknown answer: " + a.kind);
        }
        return a;
    }

    std::ostream& trace_;
    ScriptedPlatform platform_;
    Game game_;
    bool started_ = false;
    bool ended_ = false;
    int status_ = 0;
};

}  // namespace

int RunScenario(std::istream& scenario, std::ostream& trace, std::ostream& errors) {
    ScenarioRun run(trace);
    try {
        run.Run(scenario);
    } catch (const ScenarioError& e) {
        trace.flush();
        errors << "kelda-replay: " << e.what() << '\n';
        return 2;
    }
    return run.status();
}

int RunScenarioText(const std::string& scenario, std::string& trace, std::string& errors) {
    std::istringstream in(scenario);
    std::ostringstream out, err;
    int status = RunScenario(in, out, err);
    trace = out.str();
    errors = err.str();
    return status;
}

}  // namespace kelda
