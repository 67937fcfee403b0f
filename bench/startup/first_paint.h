// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <unordered_map>

// Selects the creation of windows on the root. Call it, and let the server
// have it (XSync), before the watched program starts, so that none of its
// windows can be created unseen.
void WatchNewWindows(Display* display);

// Finds, from outside the program that owns it, the first drawing into the
// mapped top-level window with a given caption.
//
// Every window created on the root gets a Damage object as soon as it is
// seen, which is before the window manager can have mapped it. Qt's xcb
// windows have no background (back pixmap None), so mapping one draws
// nothing into it: the first damage after the map is the program's first
// paint, the flush of its backing store.
class FirstPaint {
public:
    using Clock = std::chrono::steady_clock;

    // With a log, the map and every damage of the captioned window are
    // written to it, in milliseconds after the origin.
    FirstPaint(Display* display, std::string caption, Clock::time_point origin, std::FILE* log);

    void Handle(const XEvent& event, Clock::time_point received);

    std::optional<Clock::time_point> Time() const { return paintedAt_; }
    Window PaintedWindow() const { return paintedWindow_; }

private:
    struct Watched {
        bool captioned = false;
        bool mapped = false;
        bool mappedUnwatched = false;  // already mapped when first seen
    };

    void Watch(Window window);
    bool HasCaption(Window window) const;
    void OnCaptionChange(Window window);
    void OnMap(Window window, Clock::time_point received);
    void OnDamage(const XDamageNotifyEvent& damage, Clock::time_point received);

    Display* display_;
    std::string caption_;
    Clock::time_point origin_;
    std::FILE* log_;
    int damageEventBase_ = 0;
    Atom netWmName_;
    std::unordered_map<Window, Watched> windows_;
    std::optional<Clock::time_point> paintedAt_;
    Window paintedWindow_ = 0;
};
