// What the model needs of the diagram view it is attached to: the request messages,
// invalidating (part of) the window, painting at once, and the scroll position.
#pragma once

#include "platform/gdi/WinTypes.h"

#include <cstdint>

namespace orv {

// The request numbers the view answers, at the base the view hands the model
// (WM_USER + 1). The model sends base + 0 .. base + 3.
inline constexpr std::uint32_t WM_USER = 0x0400;
inline constexpr std::uint32_t kRequestMessageBase = WM_USER + 1;
inline constexpr std::uint32_t UM_ELEMENT_PROPERTIES = kRequestMessageBase + 0;  // 1025
inline constexpr std::uint32_t UM_ELEMENT_MENU = kRequestMessageBase + 1;        // 1026
inline constexpr std::uint32_t UM_ELEMENT_FORMAT = kRequestMessageBase + 2;      // 1027
inline constexpr std::uint32_t UM_REMOTE_SEND = kRequestMessageBase + 3;         // 1028

// Offsets of the requests from the message base.
inline constexpr std::uint32_t kRequestElementProperties = 0;
inline constexpr std::uint32_t kRequestElementMenu = 1;
inline constexpr std::uint32_t kRequestElementFormat = 2;
inline constexpr std::uint32_t kRequestRemoteSend = 3;

// Implemented by the diagram view; the model calls it on the user-interface thread.
class IViewHost {
public:
    virtual ~IViewHost() = default;

    // A synchronous request (code = message base + offset) with the two message
    // parameters; returns the view's answer. Pointers travel as their integer value:
    //   properties: wParam = IKaElement*, lParam = extra value        -> 1 when OK was chosen
    //   menu:       wParam = screen point, x in bits 16..31, y in 0..15; lParam = 1 remote
    //   format:     wParam = IKaElement*, lParam = std::vector<FontSetting>*
    //                                           -> the new line colour, or -1 when cancelled
    //   remote send: wParam = const char* text, lParam = its length in bytes
    //                                           -> 0 when sent, -1 without a connection
    virtual std::intptr_t Request(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam) = 0;

    // Marks a rectangle of the window (window coordinates) for repainting.
    virtual void InvalidateRect(const RECT& rect, bool eraseBackground) = 0;
    // Marks the whole window for repainting.
    virtual void InvalidateAll(bool eraseBackground) = 0;
    // Paints what is marked at once instead of on the next idle paint.
    virtual void UpdateNow() = 0;

    // The diagram point shown at the window's top-left corner.
    virtual POINT GetScrollPosition() const = 0;
};

}  // namespace orv
