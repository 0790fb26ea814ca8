// The help map and the help pages beside the program (help/index.html, help/topic-<n>.html).
#include "platform/shell/ProgramFolder.h"
#include "quorvia/frame/HelpMap.h"

#include "quorvia/db/ProgramLogs.h"
#include "shared/HelpPages.h"

#include <string>

// Maps dialog ids to help topic numbers and finds or opens the matching page in the help folder
// beside the program. The table is built on the first call and shared by reference afterwards.
// HelpTopicForDialog turns an id into an optional topic, and HelpPage and OpenHelpPage take such
// an optional, so its result can be passed straight on, even when empty.
const std::vector<std::pair<int, int>>& HelpMap() {
    static const std::vector<std::pair<int, int>> map = {
        {166, 963},  {229, 1022}, {284, 925},  {280, 925},  {155, 927},  {201, 946},  {230, 1023}, {141, 969},
        {138, 978},  {210, 971},  {233, 972},  {161, 923},  {153, 921},  {274, 919},  {185, 984},  {186, 984},
        {288, 913},  {102, 912},  {170, 914},  {245, 1024}, {269, 1024}, {270, 1024}, {305, 1024}, {264, 1024},
        {272, 1024}, {306, 1024}, {265, 1024}, {309, 1024}, {247, 1024}, {246, 1024}, {271, 1024}, {307, 1024},
        {267, 1024}, {308, 1024}, {268, 1024}, {248, 1024}, {249, 1024}, {310, 1024}, {273, 1024}, {266, 1024},
        {311, 1024}, {139, 1008}, {278, 988},  {159, 972},  {290, 916},  {132, 1289}, {158, 972},  {209, 983},
        {205, 967},  {206, 967},  {173, 967},  {221, 968},  {203, 967},  {235, 916},  {142, 956},  {131, 949},
        {286, 949},  {175, 967},  {176, 918},  {260, 990},  {263, 974},  {250, 929},  {143, 958},  {107, 903},
        {195, 910},  {154, 909},  {223, 909},  {222, 909},  {275, 991},  {293, 991},  {150, 991},  {196, 969},
        {200, 947},  {226, 971},  {211, 1128}, {234, 916},  {160, 898},  {162, 981},  {202, 1124}, {169, 994},
        {172, 915},  {208, 983},  {292, 898},  {244, 916},  {316, 1300},
    };
    return map;
}

// Walks the table from the start and takes the first match: 284 and 280 both give 925, and 316,
// the last entry, gives 1300. An id that is not listed gives nullopt, not an error.
std::optional<int> HelpTopicForDialog(int dialogId) {
    for (const auto& [dialog, topic] : HelpMap()) {
        if (dialog == dialogId) return topic;
    }
    return std::nullopt;
}

// Adds the program's own help folder and calls the overload that takes a folder, so this is no
// recursion.
std::filesystem::path HelpPage(std::optional<int> topic) {
    return HelpPage(qv::programFolder() / "help", topic);
}

// Uses the same folder as HelpPage above, so both must change together if the help pages move.
bool OpenHelpPage(std::optional<int> topic) {
    return OpenHelpPage(qv::programFolder() / "help", topic, "Quorvia");
}
