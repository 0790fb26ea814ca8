// The program-wide 278 record tree that the authorization window lists.
#include "ediscope/engine/modAnalyze.h"

#include <utility>

namespace modAnalyze {

namespace {

std::shared_ptr<cls278>& currentTree() {
    static std::shared_ptr<cls278> tree;
    return tree;
}

}  // namespace

std::shared_ptr<cls278> Current278() { return currentTree(); }
void Current278(std::shared_ptr<cls278> tree) { currentTree() = std::move(tree); }

}  // namespace modAnalyze
