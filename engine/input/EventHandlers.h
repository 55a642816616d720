#pragma once

#include "engine/input/PointerEventData.h"

namespace unstack::engine {

// Interfaces a Component also implements to receive pointer events from the InputRouter. The
// receiver of each kind is the nearest node, from the node under the pointer upward, that carries
// an enabled component implementing it; every such component on that node is called.

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

// A pinch and a wheel go to the nearest receiver from the node under the (first) pointer upward;
// when nothing there takes them and the pointer is not on the UI, to the router's background.
class IPinchHandler {
public:
    virtual ~IPinchHandler() = default;
    virtual void OnPinch(PinchEventData& eventData) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(ScrollEventData& eventData) = 0;
};

}  // namespace unstack::engine
