// Where the 837 writer puts its bytes: a claim file, or memory in tests. A write that fails
// throws X837WriteError; the writer never goes on after one.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

class X837WriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class X837Output {
public:
    virtual ~X837Output() = default;
    virtual void write(std::string_view bytes) = 0;
};

class MemoryOutput : public X837Output {
public:
    void write(std::string_view bytes) override { bytes_.append(bytes); }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};
