// What the profile field editors report to the profile page after the server accepted a value.
#pragma once

#include <string>

namespace veltrox {

// Virtual, so that an object implementing several of these interfaces, such as
// PersonalCenterController, is destroyed whole through a pointer to any one of them.
class NickNameDelegate {
public:
    virtual ~NickNameDelegate() = default;
    virtual void updateNickName(const std::string& nickName) = 0;
};

class CareerDelegate {
public:
    virtual ~CareerDelegate() = default;
    virtual void updateCareer(const std::string& career) = 0;
};

class StepDelegate {
public:
    virtual ~StepDelegate() = default;
    virtual void updateStep(const std::string& step) = 0;
};

class BirthdayViewDelegate {
public:
    virtual ~BirthdayViewDelegate() = default;
    // The card's name leads each method because PersonalCenterController implements this interface
    // and SexViewDelegate together: with a shared doClose(), one override would answer both cards.
    virtual void birthdayViewDoClose() = 0;
    virtual void birthdayViewDoSave(const std::string& birthday) = 0;
    virtual void birthdayViewDoAction(const std::string& birthday) = 0;
};

class SexViewDelegate {
public:
    virtual ~SexViewDelegate() = default;
    virtual void sexViewDoClose() = 0;
    virtual void sexViewDoSave(const std::string& sex) = 0;
};

} // namespace veltrox
