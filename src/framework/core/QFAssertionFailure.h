#pragma once
// What QFLog::Assert raises when its condition does not hold.
#include <stdexcept>
#include <string>

namespace Quofen {

class QFAssertionFailure : public std::runtime_error {
public:
    explicit QFAssertionFailure(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Quofen
