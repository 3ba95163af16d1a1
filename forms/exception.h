// The exception family that form code catches: every failure the layer reports (registry,
// number conversion, folder change) is one of these, never a silent success.
#pragma once
#include <stdexcept>
#include <string>

namespace forms {

// Base of every error the layer raises; Message() is the text the exception box shows.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// A registry read of the wrong data type, or a value that could not be read or written.
class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

// A text that is not a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A folder or drive that cannot be made current.
class EInOutError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace forms
