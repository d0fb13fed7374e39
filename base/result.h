// One shape of failure for the whole code base: a value, or the reason there is none.
//
//     Result<Image> decoded = decode(bytes);
//     if (!decoded) return Failure{"fort.bgi: " + decoded.reason()};
//     use(*decoded);
//
// Result<> (no value) is success or a reason. A reason is a short phrase for a
// message that names what failed ("0 bytes, less than its 27-byte header").
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace base {

// Why something failed; a Result of any type can be made from it.
struct Failure {
    std::string reason;
};

template <class T = void>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : reason_(std::move(failure.reason)) {}

    explicit operator bool() const { return value_.has_value(); }
    bool ok() const { return value_.has_value(); }

    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }
    T&& operator*() && { return std::move(*value_); }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

    // Empty when it succeeded.
    const std::string& reason() const { return reason_; }
    // The failure again, for a caller that passes it on.
    Failure failure() const { return Failure{reason_}; }

private:
    std::optional<T> value_;
    std::string reason_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failed_(true), reason_(std::move(failure.reason)) {}

    explicit operator bool() const { return !failed_; }
    bool ok() const { return !failed_; }
    const std::string& reason() const { return reason_; }
    Failure failure() const { return Failure{reason_}; }

private:
    bool failed_ = false;
    std::string reason_;
};

}  // namespace base
