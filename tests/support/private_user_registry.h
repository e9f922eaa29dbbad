#pragma once
// A test program's own HKEY_CURRENT_USER. The window test programs run two at
// a time in one Wine prefix and the window remembers its settings under
// HKCU\Software\Pixmora, so each program gets an empty key of its own
// (HKCU\Software\Pixmora tests\<process id>) in place of the user's: every
// program's window starts from a clean registry, and none sees or leaves the
// others' settings.
namespace pixmora::testing {

class PrivateUserRegistry {
public:
    // Removes the keys left by test programs that are no longer running, makes
    // this process's key afresh and puts it in place of HKEY_CURRENT_USER.
    PrivateUserRegistry();
    // Puts the user's key back and removes this process's with all it holds.
    ~PrivateUserRegistry();
    PrivateUserRegistry(const PrivateUserRegistry&) = delete;
    PrivateUserRegistry& operator=(const PrivateUserRegistry&) = delete;

    // False when the key could not be made or put in place.
    bool active() const { return active_; }

private:
    bool active_ = false;
};

}  // namespace pixmora::testing
