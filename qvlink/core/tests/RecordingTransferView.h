// Test helper: a claim list window that records what a run tells it.
#pragma once

#include "qvlink/core/TransferView.h"

#include <string>
#include <vector>

namespace qvlink::test {

class RecordingTransferView : public TransferView {
public:
    void SetStatus(const std::string& text) override { statuses.push_back(text); }
    void SetProgressMaximum(int maximum) override { maximums.push_back(maximum); }
    void SetProgressValue(int value) override { values.push_back(value); }
    void UncheckRow(int position) override { unchecked.push_back(position); }
    void LoadInvoices() override { ++loads; }

    std::vector<std::string> statuses;
    std::vector<int> maximums;
    std::vector<int> values;
    std::vector<int> unchecked;
    int loads = 0;
};

}  // namespace qvlink::test
