// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "bench/startup/first_paint.h"

#include <X11/Xatom.h>

#include <stdexcept>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

std::string PropertyText(Display* display, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, property, 0, 4096, False,
                                          AnyPropertyType, &type, &format, &count, &remaining,
                                          &data);
    std::string text;
    if (status == Success && data != nullptr && format == 8) {
        text.assign(reinterpret_cast<const char*>(data), count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return text;
}

}  // namespace

void WatchNewWindows(Display* display)
{
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
}

FirstPaint::FirstPaint(Display* display, std::string caption, Clock::time_point origin,
                       std::FILE* log)
    : display_(display),
      caption_(std::move(caption)),
      origin_(origin),
      log_(log),
      netWmName_(XInternAtom(display, "_NET_WM_NAME", False))
{
    int errorBase = 0;
    if (!XDamageQueryExtension(display, &damageEventBase_, &errorBase)) {
        throw std::runtime_error("the X server has no DAMAGE extension");
    }
}

void FirstPaint::Handle(const XEvent& event, Clock::time_point received)
{
    switch (event.type) {
    case CreateNotify:
        if (event.xcreatewindow.parent == DefaultRootWindow(display_)) {
            Watch(event.xcreatewindow.window);
        }
        break;
    case PropertyNotify:
        if (event.xproperty.atom == XA_WM_NAME || event.xproperty.atom == netWmName_) {
            OnCaptionChange(event.xproperty.window);
        }
        break;
    case MapNotify:
        OnMap(event.xmap.window, received);
        break;
    case DestroyNotify:
        // The server frees the window's Damage object with it.
        windows_.erase(event.xdestroywindow.window);
        break;
    default:
        if (event.type == damageEventBase_ + XDamageNotify) {
            OnDamage(reinterpret_cast<const XDamageNotifyEvent&>(event), received);
        }
    }
}

void FirstPaint::Watch(Window window)
{
    if (windows_.count(window) != 0) {
        return;
    }
    Watched& watched = windows_[window];
    // Events first, then the state they report on, so no change falls
    // between the two.
    XSelectInput(display_, window, StructureNotifyMask | PropertyChangeMask);
    XDamageCreate(display_, window, XDamageReportRawRectangles);
    // This round trip follows the Damage object's creation: a window still
    // unmapped now cannot have drawn unseen.
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) != 0) {
        watched.mappedUnwatched = attributes.map_state != IsUnmapped;
        watched.mapped = watched.mappedUnwatched;
    }
    watched.captioned = HasCaption(window);
}

bool FirstPaint::HasCaption(Window window) const
{
    return PropertyText(display_, window, netWmName_) == caption_ ||
           PropertyText(display_, window, XA_WM_NAME) == caption_;
}

void FirstPaint::OnCaptionChange(Window window)
{
    const auto found = windows_.find(window);
    if (found != windows_.end()) {
        found->second.captioned = HasCaption(window);
    }
}

void FirstPaint::OnMap(Window window, Clock::time_point received)
{
    const auto found = windows_.find(window);
    if (found == windows_.end()) {
        return;
    }
    found->second.mapped = true;
    if (log_ != nullptr && found->second.captioned) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, window, &attributes);
        std::fprintf(log_, "%9.3f ms  map of window 0x%lx, %dx%d\n", Milliseconds(origin_, received),
                     window, attributes.width, attributes.height);
    }
}

void FirstPaint::OnDamage(const XDamageNotifyEvent& damage, Clock::time_point received)
{
    const auto found = windows_.find(damage.drawable);
    if (found == windows_.end() || !found->second.captioned) {
        return;
    }
    const Watched& watched = found->second;
    if (log_ != nullptr) {
        std::fprintf(log_, "%9.3f ms  damage %dx%d+%d+%d, server time %lu%s\n",
                     Milliseconds(origin_, received), damage.area.width, damage.area.height,
                     damage.area.x, damage.area.y, damage.timestamp,
                     watched.mapped ? "" : " (before the map, not a paint)");
    }
    if (!watched.mapped || paintedAt_) {
        return;
    }
    if (watched.mappedUnwatched) {
        throw std::runtime_error("the window was mapped before it could be watched");
    }
    paintedAt_ = received;
    paintedWindow_ = damage.drawable;
}
