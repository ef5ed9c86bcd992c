// The failures of a calculation or of number entry. Each carries the exact message that the
// error box shows; the window appends the full stop where the message needs one.
//
// A call outside the range that its parameter names (an input field other than 1 to 4, a mode
// command for a mode other than 1 to 4) is a programming error: std::invalid_argument, never
// ignored, shown like any other failure by the window's dispatch.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace decybel {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    // The message up to its first NUL; Message() keeps a typed NUL too.
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }

private:
    std::string message_;
};

// A text that is no number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A floating-point failure of the level arithmetic or of storing a number.
class EMathError : public Exception {
public:
    using Exception::Exception;
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};

}  // namespace decybel
