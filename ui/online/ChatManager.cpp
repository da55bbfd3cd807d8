/*
 * Runs a chat window that a button opens and closes, and a bounded log of formatted messages.
 * Start clears and hides the window and connects the buttons; UpdateChatLog appends an entry,
 * trims the oldest and rewrites the whole output text.
 */
#include "ui/online/ChatManager.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void ChatManager::Start() {
    if (chatLogOutput) chatLogOutput->SetText("");
    if (chatWindow) chatWindow->SetActive(false);
    if (chatToogleBttn) chatToogleBttn->AddListener([this] { ToogleChatWindow(); });
    if (sendMessageBttn) sendMessageBttn->AddListener([this] { SendMessage(); });
}

void ChatManager::ToogleChatWindow() {
    const bool wasOpen = isChatWindowOpen;
    isChatWindowOpen = !isChatWindowOpen;
    if (chatWindow) chatWindow->SetActive(!wasOpen);
    SetToggleLabel(wasOpen ? kLabelClosed : kLabelOpen);
}

void ChatManager::SetToggleLabel(const char* label) {
    if (!chatToogleBttn) return;
    // The true argument includes inactive children in the search, so a hidden label is updated
    // too.
    if (auto* text = chatToogleBttn->gameObject().GetComponentInChildren<engine::Text>(true))
        text->SetText(label);
}

void ChatManager::SendMessage() {}

void ChatManager::UpdateChatLog(const std::string& sender, const std::string& message,
                                const std::string& date) {
    std::string entry = "<b>";
    entry += sender;
    entry += "</b>\n<color=black>";
    entry += message;
    entry += "</color>\n<i>";
    entry += date;
    entry += "</i>";
    chatLog.push_back(std::move(entry));
    // A cap lowered meanwhile is honoured at once: the log never holds more than the cap.
    const size_t cap = static_cast<size_t>(std::max(elementsInChatLog, 0));
    while (chatLog.size() > cap) chatLog.pop_front();

    std::string output;
    for (const std::string& e : chatLog) {
        output += e;
        output += '\n';
    }
    if (chatLogOutput) chatLogOutput->SetText(std::move(output));
}
