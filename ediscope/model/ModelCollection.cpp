// Key folding of the analyzer's record collections.
#include "ediscope/model/ModelCollection.h"

namespace ediscope::model {

std::string foldKey(std::string_view key) {
    std::string folded(key);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

}  // namespace ediscope::model
