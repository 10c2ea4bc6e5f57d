// A notifier for tests: keeps every message instead of showing it.
#pragma once

#include "model/INotifier.h"

#include <string>
#include <vector>

namespace orv::test {

class RecordingNotifier : public INotifier {
public:
    struct Message {
        std::string text;
        std::string caption;
        friend bool operator==(const Message&, const Message&) = default;
    };

    void ShowMessage(const std::string& text, const std::string& caption) override;

    const std::vector<Message>& Messages() const { return m_messages; }
    bool Empty() const { return m_messages.empty(); }
    // The texts alone, in order.
    std::vector<std::string> Texts() const;
    void Clear() { m_messages.clear(); }

private:
    std::vector<Message> m_messages;
};

// Records every message shown through the process-wide notifier while it lives.
class ScopedRecordingNotifier : public RecordingNotifier {
public:
    ScopedRecordingNotifier() : m_scope(*this) {}

private:
    ScopedNotifier m_scope;
};

}  // namespace orv::test
