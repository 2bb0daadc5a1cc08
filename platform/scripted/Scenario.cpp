// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/scripted/Scenario.h"

#include <functional>
#include <sstream>
#include <stdexcept>

#include "form/Form1.h"
#include "core/Game.h"
#include "platform/scripted/Deliver.h"
#include "platform/scripted/ScenarioReader.h"
#include "platform/scripted/ScriptedPlatform.h"
#include "platform/scripted/StateLine.h"

namespace kelda {

namespace {

// An expect line that does not hold.
struct ExpectFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One run of one scenario: it feeds each directive to the platform or the game and keeps the exit
// status. Once ended_ is set nothing acts on the game any more, and status_ keeps what the end
// gave.
class ScenarioRun {
public:
    ScenarioRun(std::ostream& trace) : trace_(trace), platform_(trace), game_(platform_) {}

    // Directives are applied as they are read, so the trace of the lines before a faulty one is
    // already written when the fault is thrown. A scenario with only set-up lines still starts the
    // game, after the last of them.
    void Run(std::istream& scenario) {
        ScenarioReader reader(scenario);
        for (Directive d; reader.Next(d);) Apply(d);
        if (!ended_) Guard([&] { StartUp(); });
        platform_.Flush();
    }

    int status() const { return status_; }

private:
    using Action = std::function<void()>;

    // Turns the ProgramEnded thrown from deep inside the game into an "end" line and a status. A
    // ScenarioError or ExpectFailed passes through to RunScenario.
    void Guard(const Action& action) {
        if (ended_) return;
        try {
            action();
        } catch (const ProgramEnded& end) {
            // Yields still being counted happened before the end, so their line must come before
            // "end".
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

    void PrintState() {
        platform_.Flush();
        trace_ << StateLine(game_) << '\n';
    }

    void Check(const Directive& d) {
        std::string unheld = FirstUnheld(game_, d.expected);
        if (unheld.empty()) return;
        // The throw abandons the run, so the yields counted so far are written here or not at all.
        platform_.Flush();
        throw ExpectFailed("line " + std::to_string(d.line) + ": " + unheld);
    }

    void Apply(const Directive& d) {
        // A game that went another way and ended early must not pass the
        // checks it never reached.
        if (d.kind == DirectiveKind::Expect && ended_)
            throw ExpectFailed("line " + std::to_string(d.line) + ": " + kAlreadyEnded);
        if (d.IsSetup()) {
            // After the end a set-up line is still read and checked, but has no effect.
            if (!ended_) ApplySetup(platform_, d);
            return;
        }
        Act([&] {
            switch (d.kind) {
                case DirectiveKind::Tick:
                    // Nothing between two timer events can switch the timer on,
                    // so the rest of a count with the timer off does nothing.
                    for (long i = 0; i < d.count && !ended_ && platform_.TimerEnabled(); ++i) {
                        // With "tick 5" and a second event that switches the timer off, two events
                        // are delivered and two state lines written.
                        Deliver(game_, d, platform_.Procedures());
                        PrintState();
                    }
                    break;
                case DirectiveKind::State: PrintState(); break;
                case DirectiveKind::Expect: Check(d); break;
                default: Deliver(game_, d, platform_.Procedures());
            }
        });
    }

    std::ostream& trace_;
    ScriptedPlatform platform_;
    // Built from platform_, so it must stay declared after it: members are initialised in the
    // order of declaration.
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
        // Puts the trace out before the message, which keeps their order when both go to one
        // terminal.
        trace.flush();
        errors << "kelda-replay: " << e.what() << '\n';
        return 2;
    } catch (const ExpectFailed& e) {
        trace.flush();
        errors << "kelda-replay: " << e.what() << '\n';
        return 3;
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
