// The parser-missing window. The parser is part of this library, so the window offers no
// installer link and nothing is ever fetched.
#include "plimbex/core/frmUpdateXML.h"

#include "platform/messages/MessageService.h"

namespace frmUpdateXML {

std::string Text() {
    return "The installation of the Microsoft XML Parser version 4.0 is either missing or corrupted.  "
           "This application will not function until the parser installation has been corrected.  "
           "Click on the following link to upgrade your installation and then select \"Open\" when prompted.  "
           "After upgrading your parser installation you will need to restart this application.\n\n"
           "Upgrade installation of the Microsoft XML 4.0 Parser";
}

void Show() {
    qv::Message message;
    message.text = Text();
    message.caption = Caption;
    message.buttons = qv::MessageButtons::Ok;
    message.icon = qv::MessageIcon::Error;
    qv::messages().show(message);
}

}  // namespace frmUpdateXML
