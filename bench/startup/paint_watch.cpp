// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// paint_watch: runs a program and reports, from outside it, how long after
// exec its window first drew, and the program's peak resident memory.
//
//   paint_watch [--verbose] [--settle MS] CAPTION PROGRAM [ARGUMENT...]
//
// prints "<milliseconds from exec to first paint> <peak RSS in KiB>". After
// the first paint, and MS more milliseconds (0 by default) in which
// --verbose goes on logging the window's damage, the window is closed as a
// user closes it, by WM_DELETE_WINDOW; a program still running 10 s later
// gets SIGTERM, and 5 s after that SIGKILL.

#include "bench/startup/child_process.h"
#include "bench/startup/first_paint.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kPaintLimit{30000};
constexpr milliseconds kCloseLimit{10000};
constexpr milliseconds kTerminateLimit{5000};

struct Options {
    bool verbose = false;
    milliseconds settle{0};
    const char* caption = nullptr;
    char** command = nullptr;
};

Options ParseOptions(int argc, char** argv)
{
    Options options;
    int next = 1;
    for (; next < argc && std::strncmp(argv[next], "--", 2) == 0; ++next) {
        if (std::strcmp(argv[next], "--verbose") == 0) {
            options.verbose = true;
        } else if (std::strcmp(argv[next], "--settle") == 0 && next + 1 < argc) {
            options.settle = milliseconds(std::strtol(argv[++next], nullptr, 10));
        } else {
            throw std::invalid_argument(std::string("unknown option ") + argv[next]);
        }
    }
    if (argc - next < 2) {
        throw std::invalid_argument(
            "usage: paint_watch [--verbose] [--settle MS] CAPTION PROGRAM [ARGUMENT...]");
    }
    options.caption = argv[next];
    options.command = argv + next + 1;
    return options;
}

// Windows come and go while they are watched; a request on one that is
// already gone fails harmlessly.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayHandle = std::unique_ptr<Display, DisplayCloser>;

DisplayHandle OpenDisplay()
{
    DisplayHandle display(XOpenDisplay(nullptr));
    if (!display) {
        throw std::runtime_error("cannot open the X display");
    }
    // The watched program must not inherit the watcher's connection.
    fcntl(ConnectionNumber(display.get()), F_SETFD, FD_CLOEXEC);
    XSetErrorHandler(IgnoreXError);
    return display;
}

enum class Outcome { kReached, kProgramExited, kTimedOut };

// Handles X events until `reached` says so, the program exits or the
// deadline passes. Each event is timed as it is taken from the connection.
template <typename Reached>
Outcome PumpEvents(Display* display, FirstPaint& paint, const ChildProcess& child,
                   Clock::time_point deadline, Reached reached)
{
    std::array<pollfd, 2> sources{{{ConnectionNumber(display), POLLIN, 0},
                                   {child.ExitDescriptor(), POLLIN, 0}}};
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            paint.Handle(event, Clock::now());
        }
        if (reached()) {
            return Outcome::kReached;
        }
        const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return Outcome::kTimedOut;
        }
        if (poll(sources.data(), sources.size(), static_cast<int>(left.count())) > 0 &&
            (sources[1].revents & POLLIN) != 0) {
            return Outcome::kProgramExited;
        }
    }
}

void AskToClose(Display* display, Window window)
{
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &message);
    XFlush(display);
}

ChildProcess::Exit CloseAndReap(Display* display, Window window, ChildProcess& child)
{
    AskToClose(display, window);
    if (!child.ExitsWithin(kCloseLimit)) {
        std::fputs("paint_watch: the program did not close; sending SIGTERM\n", stderr);
        child.SendSignal(SIGTERM);
        if (!child.ExitsWithin(kTerminateLimit)) {
            child.SendSignal(SIGKILL);
        }
    }
    return child.Reap();
}

void ReportAbnormalExit(int status)
{
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "paint_watch: the program exited with status %d\n",
                     WEXITSTATUS(status));
    } else if (WIFSIGNALED(status)) {
        std::fprintf(stderr, "paint_watch: the program ended by signal %d\n", WTERMSIG(status));
    }
}

int Run(const Options& options)
{
    const DisplayHandle display = OpenDisplay();
    WatchNewWindows(display.get());
    XSync(display.get(), False);

    ChildProcess child(options.command);
    FirstPaint paint(display.get(), options.caption, child.Started(),
                     options.verbose ? stderr : nullptr);
    const auto painted = [&paint] { return paint.Time().has_value(); };
    switch (PumpEvents(display.get(), paint, child, child.Started() + kPaintLimit, painted)) {
    case Outcome::kReached:
        break;
    case Outcome::kProgramExited:
        ReportAbnormalExit(child.Reap().status);
        throw std::runtime_error("the program exited before its window was painted");
    case Outcome::kTimedOut:
        throw std::runtime_error("no window titled \"" + std::string(options.caption) +
                                 "\" was painted in time");
    }
    const auto never = [] { return false; };
    PumpEvents(display.get(), paint, child, *paint.Time() + options.settle, never);

    const ChildProcess::Exit exit = CloseAndReap(display.get(), paint.PaintedWindow(), child);
    ReportAbnormalExit(exit.status);
    const double paintMs =
        std::chrono::duration<double, std::milli>(*paint.Time() - child.Started()).count();
    std::printf("%.3f %ld\n", paintMs, exit.peakRssKiB);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        return Run(ParseOptions(argc, argv));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "paint_watch: %s\n", error.what());
        return 1;
    }
}
