// Helpers of the import engine's tests: readable names for table cases, and a recording
// message service installed for the life of a test.
#pragma once

#include "platform/testing/RecordingMessageService.h"

#include <cctype>
#include <memory>
#include <string>

namespace impexp::test {

// The title line of every format file.
inline const std::string kFormatTitle = "Row,Start,Length,FieldName,DBTable,DBFieldName,Operation,Value,SelectValue\r\n";

// A case's name with every character GoogleTest does not take in a name made "_".
struct CaseName {
    template <typename Info>
    std::string operator()(const Info& info) const {
        std::string name = info.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    }
};

class MessageRecording {
public:
    explicit MessageRecording(std::shared_ptr<qv::RecordingMessageService> service =
                                  std::make_shared<qv::RecordingMessageService>())
        : recorder(std::move(service)), previous_(qv::installMessageService(recorder)) {}
    ~MessageRecording() { qv::installMessageService(previous_); }
    MessageRecording(const MessageRecording&) = delete;
    MessageRecording& operator=(const MessageRecording&) = delete;

    std::shared_ptr<qv::RecordingMessageService> recorder;

private:
    std::shared_ptr<qv::MessageService> previous_;
};

}  // namespace impexp::test
