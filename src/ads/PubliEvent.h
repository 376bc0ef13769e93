#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A multicast event of the ad controller. Subscribing and unsubscribing swap in a new handler
// list by compare-and-swap, so a subscription made while another is under way is never lost,
// and a raising walks the list it found even when a handler changes the subscriptions.
template <class Sender, class Args> class PubliEvent {
public:
    using Handler = std::function<void(Sender&, const Args&)>;
    using Token = unsigned long;

    PubliEvent() : list_(std::make_shared<const List>()) {}
    PubliEvent(const PubliEvent&) = delete;
    PubliEvent& operator=(const PubliEvent&) = delete;

    // The token names the subscription for remove().
    Token add(Handler h) {
        Token token = next_.fetch_add(1) + 1;
        update([&](List& l) { l.emplace_back(token, h); });
        return token;
    }
    void remove(Token token) {
        update([&](List& l) { std::erase_if(l, [token](const auto& e) { return e.first == token; }); });
    }
    std::size_t size() const { return list_.load()->size(); }

    // Calls the handlers in subscription order; what a handler throws ends the raising and goes to the caller.
    void raise(Sender& sender, const Args& args) const {
        std::shared_ptr<const List> list = list_.load();
        for (const auto& entry : *list) entry.second(sender, args);
    }

private:
    using List = std::vector<std::pair<Token, Handler>>;
    template <class F> void update(F&& change) {
        std::shared_ptr<const List> seen = list_.load();
        for (;;) {
            auto next = std::make_shared<List>(*seen);
            change(*next);
            std::shared_ptr<const List> made = std::move(next);
            if (list_.compare_exchange_weak(seen, made)) return;
        }
    }
    std::atomic<std::shared_ptr<const List>> list_;
    std::atomic<Token> next_{0};
};
