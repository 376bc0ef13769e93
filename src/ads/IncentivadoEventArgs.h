#pragma once
#include <string>

#include "ads/EventArgs.h"

// What a rewarded-video event tells: the network that raised it.
class IncentivadoEventArgs : public EventArgs {
public:
    std::string Red = "Unknown";

    void setRed(std::string r) { Red = std::move(r); }
    const std::string& getRed() const { return Red; }
};
