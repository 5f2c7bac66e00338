/*
 * Wraps an engine queue so that a zone can line up, serve and drop elements of its own type.
 * BindView has to come first: until then the line reads as closed, full and empty, and the
 * operations do nothing. Joining and serving go to the engine queue first and then to the one
 * local listener. The owner must also pass on Tick and call Dispose at the end.
 */
#pragma once
// A zone's waiting line: the engine's queue, made when the zone's view is bound, with the
// element type the zone serves.
#include <memory>

#include "platform/log/Log.h"
#include "zones/engine/queue/Queue.h"
#include "zones/game/domain/Primary.h"

namespace zentaro::vexmoor::zones::domain {

// QUEUE_ELEMENT has to derive from IQueueElement: Enqueue passes it on as one, and Dequeue casts
// back from it.
template <typename QUEUE_ELEMENT>
class ZoneQueueSubController {
 public:
  void Initialize() {}

  // Capacity comes from the view's places; the line starts open only when the view asks.
  void BindView(IVexmoorZoneWithQueueView& view) {
    zentaro::queue::IQueueView* queueView = view.QueueView();
    // Checked before the old queue is dropped, so a view without a queue view leaves an existing
    // line as it was.
    if (!queueView) {
      engine::Log::Error("ZoneQueueSubController::BindView view " + view.Id() + " has no queue view");
      return;
    }
    // Binding again replaces the line: the old queue is closed and disposed of first, while the
    // local listener stays for the new one.
    DisposeQueue();
    auto model = std::make_unique<zentaro::queue::QueueModel>(queueView->Capacity());
    _queueController = std::make_unique<zentaro::queue::QueueController>(std::move(model), queueView);
    _queueController->Initialize();
    if (view.QueueShouldStartOpen()) _queueController->Open();
  }

  bool HasQueue() const { return _queueController != nullptr; }
  bool IsOpen() const { return _queueController && _queueController->IsOpen(); }
  // A missing queue counts as full, so a caller that asks first sends nobody to a line that does
  // not exist.
  bool IsFull() const { return !_queueController || _queueController->IsFull(); }
  void OpenQueue() {
    if (_queueController && !_queueController->IsOpen()) _queueController->Open();
  }
  void CloseQueue() {
    if (_queueController && _queueController->IsOpen()) _queueController->Close();
  }
  // Before a view is bound this is INVALID_QUEUE_POSITION, which callers must tell apart from a
  // real place to walk to.
  engine::Vector3 GetEntryPoint() const {
    return _queueController ? _queueController->GetEntryPosition() : zentaro::queue::QueueConstants::INVALID_QUEUE_POSITION;
  }
  int ElementsInQueue() const { return _queueController ? _queueController->QueueCount() : 0; }
  float GetCurrentQueueCapacity() const {
    return _queueController ? static_cast<float>(_queueController->Capacity()) : 0.0f;
  }

  // The engine's queue refuses a closed or full line, and says why in the log.
  bool Enqueue(QUEUE_ELEMENT* element) {
    // The listener hears only of elements the queue has accepted; a missing queue, a null element
    // or a refusal gives false without a call.
    if (!_queueController || !element || !_queueController->Enqueue(element)) return false;
    if (_localListener) _localListener->OnElementEnqueued(element);
    return true;
  }

  QUEUE_ELEMENT* Dequeue() {
    // A closed line serves nobody, even if elements are still waiting in it.
    if (!_queueController || !_queueController->IsOpen() || _queueController->QueueCount() == 0) return nullptr;
    zentaro::queue::IQueueElement* head = _queueController->Dequeue();
    auto* element = dynamic_cast<QUEUE_ELEMENT*>(head);
    if (!element) return nullptr;
    // The others move up before the listener is told, so a listener that looks at the line finds
    // it already advanced.
    _queueController->AdvanceQueue();
    if (_localListener) _localListener->OnElementDequeued(element);
    return element;
  }

  void Tick(float deltaTime) {
    if (_queueController) _queueController->Tick(deltaTime);
  }

  void Leave(QUEUE_ELEMENT* element) {
    if (!_queueController || !element) return;
    // Must be asked before Remove, which would change the answer. Only an element that stood in
    // the line leaves a gap for the others to close. The local listener is not told of a
    // departure.
    bool wasWaiting = _queueController->IsEnqueued(element);
    _queueController->Remove(element);
    if (wasWaiting) _queueController->AdvanceQueue();
  }

  // There is room for one listener, not owned here; adding a second replaces the first.
  void AddLocalListener(IZoneQueueEventsListener<QUEUE_ELEMENT>* listener) { _localListener = listener; }
  void RemoveLocalListener(IZoneQueueEventsListener<QUEUE_ELEMENT>* listener) {
    // A listener that has since been replaced can't remove its successor.
    if (_localListener == listener) _localListener = nullptr;
  }

  void Dispose() {
    DisposeQueue();
    _localListener = nullptr;
  }

  // Null before BindView and after Dispose. Don't keep the pointer, as binding again destroys the
  // queue behind it.
  zentaro::queue::QueueController* Controller() const { return _queueController.get(); }

 private:
  void DisposeQueue() {
    // Makes a second call harmless, since the pointer is reset at the end of the first.
    if (!_queueController) return;
    _queueController->Close();
    _queueController->Dispose();
    _queueController.reset();
  }

  std::unique_ptr<zentaro::queue::QueueController> _queueController;
  IZoneQueueEventsListener<QUEUE_ELEMENT>* _localListener = nullptr;
};

// Lets other modules read how busy a zone's line is.
class IZoneWithQueue {
 public:
  virtual ~IZoneWithQueue() = default;
  virtual ZoneQueueSubController<zentaro::queue::IQueueElement>& Queue() = 0;
};

}  // namespace zentaro::vexmoor::zones::domain
