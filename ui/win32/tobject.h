// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#pragma once

#include <functional>

// What every component of a form is: the sender of its events.
class TObject {
public:
    virtual ~TObject() = default;
};

// The handler of an event that only names its sender.
using TNotifyEvent = std::function<void(TObject* Sender)>;
