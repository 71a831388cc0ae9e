// The address editor's rules, without a screen: the checks "保存" makes of the trimmed texts, in
// order (name, phone, address, zip code, area), the longest text each field takes, and the names
// of an area code.
//
//     if (auto toast = ReceiverForm::refusal({name, phone, address, zip, areaCode})) ...
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veltrox {

class ReceiverForm {
public:
    ReceiverForm() = delete;

    // The form's texts as typed.
    struct Texts {
        std::string name, phone, address, zip, areaCode;
    };
    enum class Field { Name, Phone, Address, Zip };

    // The toast of the first failing check of `form` (each text is trimmed first), or nothing when
    // the address may be sent.
    static std::optional<std::string> refusal(const Texts& form);
    // Display length: one per CJK character, one per two ASCII characters, rounded up.
    static int32_t countTheStrLength(std::string_view text);
    // The longest texts the fields take: a name of 15 and an address of 60 (by countTheStrLength),
    // a phone number of 20 characters and a zip code of 6.
    static constexpr int32_t maxName = 15, maxPhone = 20, maxAddress = 60, maxZip = 6;
    // The toast of a text that `field` would hold past its length (nothing within it).
    static std::optional<std::string> overLength(Field field, std::string_view text);
    // Spaces and tabs off both ends; line breaks stay.
    static std::string trim(std::string_view text);
    // One or more characters, every one a decimal digit of any script.
    static bool isNumber(std::string_view text);
    // The region names of an area code: city then district for a district, the own name for a city
    // or province, "" for anything else.
    static std::string getAreaWithCode(const std::string& code);
};

} // namespace veltrox
