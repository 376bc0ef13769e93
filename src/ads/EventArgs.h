#pragma once

// The empty base of what an event hands its handlers beside its sender.
struct EventArgs {
    virtual ~EventArgs() = default;
};
