// GoogleTest's Notification, which it otherwise makes of std::mutex and
// std::condition_variable: the Win32 thread model of the cross compiler has
// neither, so on Windows it is made of an event. Included before GoogleTest's own
// headers in every test (see tests/CMakeLists.txt).
#pragma once

namespace testing {
namespace internal {

class Notification {
  public:
    Notification();
    ~Notification();
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    void Notify();
    void WaitForNotification();

  private:
    void* event_;
};

} // namespace internal
} // namespace testing
