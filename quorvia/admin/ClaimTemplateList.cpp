// Fills the claim template combos of the claim and provider pages: the two fixed choices and every stored
// template.
#include "quorvia/admin/ClaimTemplateList.h"

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "quorvia/db/ClaimLibrarySet.h"

#include <QComboBox>

// Refills up to two combos in step, so that both offer the same items in the same order: the fixed
// choices first, then the names read in one pass through the template library. The fixed choices
// go in before the database is touched, and the selection is made after the error handling, so a
// failed read still leaves a usable list.
void FillClaimTemplateList(QComboBox* claimTemplates, QComboBox* providerTemplates,
                           const std::string& patientDefaultTemplate, qv::Database* database) {
    QComboBox* const combos[] = {claimTemplates, providerTemplates};
    for (QComboBox* combo : combos) {
        if (combo == nullptr) continue;
        combo->clear();
        combo->addItem(QString::fromUtf8(UseDefaultValues));
        combo->addItem(QString::fromUtf8(UsePreviousClaim));
    }
    try {
        CClaimLibrarySet library(database);
        library.Open(RecordsetType::Snapshot, RecordsetBase::ReadOnly);
        for (; !library.IsEOF(); library.MoveNext()) {
            const QString name = QString::fromStdString(library.m_ClaimLibraryName);
            for (QComboBox* combo : combos) {
                if (combo != nullptr) combo->addItem(name);
            }
        }
        library.Close();
    } catch (const qv::DbError& error) {
        qv::messages().inform("FillClaimTemplateList: " + error.description(), "Quorvia", qv::MessageIcon::Warning);
    }
    const QString wanted =
        QString::fromStdString(patientDefaultTemplate.empty() ? std::string(UseDefaultValues) : patientDefaultTemplate);
    for (QComboBox* combo : combos) {
        // findText answers -1 for a template that is not listed, and index -1 clears the
        // selection.
        if (combo != nullptr) combo->setCurrentIndex(combo->findText(wanted, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
}
