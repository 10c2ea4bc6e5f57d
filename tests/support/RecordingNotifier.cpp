/*
 * Appends each shown message with its caption to a vector and copies the texts out in the order
 * they were shown.
 */
#include "tests/support/RecordingNotifier.h"

namespace orv::test {

void RecordingNotifier::ShowMessage(const std::string& text, const std::string& caption) {
    m_messages.push_back({text, caption});
}

std::vector<std::string> RecordingNotifier::Texts() const {
    std::vector<std::string> texts;
    texts.reserve(m_messages.size());
    for (const Message& m : m_messages)
        texts.push_back(m.text);
    return texts;
}

}  // namespace orv::test
