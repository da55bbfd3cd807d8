#pragma once

#include <deque>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
}  // namespace engine

// The match chat: a window opened and closed by its toggle button, a message box with a send
// button, and the log of the last few messages in rich text (sender in bold, message in black,
// date in italics). Sending is a hook for the match service; nothing is sent.
class ChatManager : public engine::Component {
public:
    static constexpr const char* kLabelClosed = "Start Chat";
    static constexpr const char* kLabelOpen = "End Chat";

    engine::GameObject* chatWindow = nullptr;
    engine::Button* chatToogleBttn = nullptr;  // its child text is its label
    engine::InputField* messageInput = nullptr;
    engine::Button* sendMessageBttn = nullptr;
    engine::Text* chatLogOutput = nullptr;
    // The most entries the log keeps; a designer setting.
    int elementsInChatLog = 7;
    std::deque<std::string> chatLog;

    void ToogleChatWindow();
    void SendMessage();
    void UpdateChatLog(const std::string& sender, const std::string& message, const std::string& date);

    bool chatWindowOpen() const { return isChatWindowOpen; }

protected:
    // Empties the log, closes the window and binds the toggle and send buttons.
    void Start() override;

private:
    void SetToggleLabel(const char* label);

    bool isChatWindowOpen = false;
};
