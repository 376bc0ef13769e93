#pragma once
#include <string>

#include "ads/EventArgs.h"

// What an interstitial event tells: the network that raised it.
class InterstitialEventArgs : public EventArgs {
public:
    std::string Red = "Unknown";

    void setRed(std::string r) { Red = std::move(r); }
    const std::string& getRed() const { return Red; }
};
