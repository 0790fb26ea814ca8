// The update modes' row of one entry: each child by its rule into the new row, the entry's
// aggregates into detail rows after its earlier rows there are gone, errors logged and raised.
#include "plimbex/export/EntryUpdate.h"
#include "plimbex/export/ExportRun.h"

#include "UpdateModeFixture.h"

using namespace modAccess;
using namespace modAccess::test;

namespace {

// Runs UpdateEntryDB on small invoice entries and reads the tables back as text. The tests start
// from the tables of SetUp, where the key T'1 already owns detail rows and T2 owns rows that have
// to survive. The apostrophe in T'1 puts the quoting of keys in SQL to the test; Rows prints it
// undoubled, as 'T'1'.
class EntryUpdateTest : public UpdateModeTest {
protected:
    void SetUp() override {
        UpdateModeTest::SetUp();
        // The expectations depend on these widths and kinds: BillAddress_Addr1 holds 10
        // characters, Memo 255, and Notes is of kind M and takes longer text. EditSequence and
        // Name have no column here, and tests below rely on that.
        Table("invoice", {"TxnID:T20", "TimeModified:D", "Memo:T255", "Notes:M", "Subtotal:C", "Rate:F",
                          "CustomerRef_ListID:T20", "CustomerRef_FullName:T40", "BillAddress_Addr1:T10",
                          "BillAddress_City:T255", "CreditCardNumber:T25", "ExpirationMonth:L", "TaxLineInfo:T255",
                          "TaxLineID:T255", "CustomField1:T255", "CustomField8:T255"});
        for (const char* detail : {"invoicelinedetail", "invoicelinegroupdetail"})
            Table(detail, {"IDKey:T20", "TxnLineID:T20", "Desc:T255", "Amount:C"});
        Table("linkedtxndetail", {"IDKey:T20", "TxnID:T20", "TxnType:T20"});
        Table("dataextdetail", {"IDKey:T20", "OwnerType:T30", "DataExtName:T31"});
        // The T'1 rows are the stale ones an update must remove; the T2 rows show that a delete
        // stays within its key. T2 is inserted second, so its row keeps rowid 2 and rows added
        // later sort after it.
        Execute("INSERT INTO invoicelinedetail (IDKey, TxnLineID) VALUES ('T''1', 'old'), ('T2', 'other')");
        Execute("INSERT INTO invoicelinegroupdetail (IDKey, TxnLineID) VALUES ('T''1', 'oldgroup')");
        Execute("INSERT INTO linkedtxndetail (IDKey, TxnID) VALUES ('T''1', 'oldlink'), ('T2', 'otherlink')");
    }

    // Writes one invoice entry (its children) under the table name given.
    void Write(const std::string& children, const std::string& table = "invoice") {
        ExportRun run(path, table);
        // Declared after run, so it is destroyed first, while the run it was made from still
        // exists.
        ExportRow row(run.Table(table));
        // The key is T'1 whatever the children say, so detail rows get their IDKey even from an
        // entry without an id child.
        UpdateEntryDB(run, Response("<InvoiceRet>" + children + "</InvoiceRet>").first_child(), row, table, "T'1");
    }
};

TEST_F(EntryUpdateTest, EachChildGoesToItsColumnsByItsRule) {
    // Both texts are longer than 255 characters. Memo must come back cut to its first 255, Notes
    // with all 300.
    const std::string memo(300, 'm');
    const std::string notes(300, 'n');
    struct Case {
        std::string child;
        std::string query;
        std::string stored;
    };
    // Amounts are stored as whole ten-thousandths: 1234567.5 becomes 12345675000. Where a query
    // joins two columns with ||, a NULL on either side would make the whole result NULL, so one
    // comparison proves both are filled. "12 Long Street" is cut to the 10 characters "12 Long
    // St", and a card number of 16 digits keeps its last four behind twelve asterisks.
    // BillAddressBlock must not fill the BillAddress columns.
    const Case cases[] = {
        {"<TimeModified>2007-03-02T19:12:40-08:00</TimeModified>", "TimeModified", "'2007-03-02'"},
        {"<Memo>" + memo + "</Memo>", "Memo", "'" + memo.substr(0, 255) + "'"},
        {"<Notes>" + notes + "</Notes>", "Notes", "'" + notes + "'"},
        {"<Subtotal>1234567.5</Subtotal>", "Subtotal", "12345675000"},
        {"<Rate>0.123456789</Rate>", "Rate", "0.123457"},
        {"<CustomerRef><ListID>C1</ListID><FullName>Abbot:Job</FullName></CustomerRef>",
         "CustomerRef_ListID || '/' || CustomerRef_FullName", "'C1/Abbot:Job'"},
        {"<BillAddress><Addr1>12 Long Street</Addr1><City>Bath</City></BillAddress>",
         "BillAddress_Addr1 || '/' || BillAddress_City", "'12 Long St/Bath'"},
        {"<BillAddressBlock><Addr1>12 Long Street</Addr1></BillAddressBlock>", "BillAddress_Addr1", "NULL"},
        {"<CreditCardInfo><CreditCardNumber>4111111111111111</CreditCardNumber><ExpirationMonth>7</ExpirationMonth>"
         "</CreditCardInfo>",
         "CreditCardNumber || '/' || ExpirationMonth", "'************1111/7'"},
        {"<TaxLineInfoRet><TaxLineID>5</TaxLineID><TaxLineName>Gross sales</TaxLineName></TaxLineInfoRet>",
         "TaxLineID || '/' || TaxLineInfo", "'5/Gross sales'"},
        // A child without a column is logged and passed over; the row is still stored.
        {"<EditSequence>99</EditSequence><Memo>kept</Memo>", "Memo", "'kept'"},
    };
    for (const Case& c : cases) {
        // With the previous case's row gone, comparing with a list of one string also checks that
        // the entry gave exactly one row.
        Execute("DELETE FROM invoice");
        Write("<TxnID>T'1</TxnID>" + c.child);
        EXPECT_EQ(Rows("SELECT TxnID, " + c.query + " FROM invoice"), std::vector<std::string>{"'T'1'|" + c.stored})
            << c.child;
    }
}

// Two lines of the same kind follow each other here, so the test also shows that storing line B
// does not clear line A, which the same update has just written.
TEST_F(EntryUpdateTest, TheEntrysDetailRowsAreReplacedAndOtherEntriesKeepTheirs) {
    Write("<TxnID>T'1</TxnID><LinkedTxn><TxnID>L1</TxnID><TxnType>SalesOrder</TxnType></LinkedTxn>"
          "<InvoiceLineRet><TxnLineID>A</TxnLineID><Amount>5.00</Amount></InvoiceLineRet>"
          "<InvoiceLineRet><TxnLineID>B</TxnLineID><Amount>6.00</Amount></InvoiceLineRet>");
    // The T'1 row of SetUp is gone, the T2 row comes first by its lower rowid, and the new lines
    // follow in the order of the entry. 5.00 reads back as 50000, in ten-thousandths.
    EXPECT_EQ(Rows("SELECT IDKey, TxnLineID, Amount FROM invoicelinedetail ORDER BY rowid"),
              (std::vector<std::string>{"'T2'|'other'|NULL", "'T'1'|'A'|50000", "'T'1'|'B'|60000"}));
    EXPECT_EQ(Rows("SELECT IDKey, TxnID, TxnType FROM linkedtxndetail ORDER BY rowid"),
              (std::vector<std::string>{"'T2'|'otherlink'|NULL", "'T'1'|'L1'|'SalesOrder'"}));
    // The entry has no line group, yet the old group row must go: the delete reaches this detail
    // table too, not just those the entry has children for. Otherwise a group removed from the
    // invoice would stay behind.
    EXPECT_EQ(Rows("SELECT count(*) FROM invoicelinegroupdetail"), std::vector<std::string>{"0"});
}

TEST_F(EntryUpdateTest, ALineGroupClearsItsOwnTableAndItsLinesTable) {
    // No id child: the per-kind delete does not run, so only the group's own clearing removes rows.
    Write("<InvoiceLineGroupRet><TxnLineID>G</TxnLineID></InvoiceLineGroupRet>");
    // The old line of T'1 goes although the entry brings no line to replace it, because a group's
    // lines live in this table as well. The T2 row shows that the clearing is still limited to the
    // key.
    EXPECT_EQ(Rows("SELECT IDKey, TxnLineID FROM invoicelinedetail"), std::vector<std::string>{"'T2'|'other'"});
    EXPECT_EQ(Rows("SELECT IDKey, TxnLineID FROM invoicelinegroupdetail"), std::vector<std::string>{"'T'1'|'G'"});
}

// In the first three cases the id child comes before the refused one, so a row has already been
// started when the error is raised. The count of 0 shows that this half-filled row is not stored.
TEST_F(EntryUpdateTest, ARefusedStepRaisesWithTheChildsNameAndNothingIsStored) {
    struct Case {
        std::string children;
        std::string table;
        std::int32_t number;
        std::string end;
    };
    // The third case fails because SetUp creates no detail table for deposit lines. In the last
    // case the entry holds nothing but an id and the table customermsg itself is refused; its
    // empty end matches any description, so there the number and the row count are what is
    // checked.
    const Case cases[] = {
        {"<TxnID>T'1</TxnID><Subtotal>ten</Subtotal><Memo>m</Memo>", "invoice", kValueRefused, " Subtotal"},
        {"<TxnID>T'1</TxnID><TimeModified>yesterday</TimeModified>", "invoice", kValueRefused, " TimeModified"},
        {"<TxnID>T'1</TxnID><DepositLineRet><TxnLineID>D</TxnLineID></DepositLineRet>", "invoice", kTableMissing,
         " DepositLineRet"},
        {"<TxnID>T'1</TxnID>", "customermsg", plimbex::comNumber(0x800403F0), ""},
    };
    Table("customermsg", {"TxnID:T20"});
    for (const Case& c : cases) {
        // Lives outside the try block so that it can be checked after run and row have been
        // unwound.
        std::string description;
        try {
            Write(c.children, c.table);
            ADD_FAILURE() << "no error for " << c.children;
        } catch (const plimbex::ComError& error) {
            EXPECT_EQ(error.number(), c.number) << c.children;
            description = error.description();
        }
        EXPECT_TRUE(description.ends_with(c.end)) << description;
        EXPECT_EQ(Rows("SELECT count(*) FROM " + c.table), std::vector<std::string>{"0"}) << c.children;
    }
}

TEST_F(EntryUpdateTest, PublicCustomFieldsGoToTheirColumns) {
    // Index 0 stands for CustomField1: a field whose DataExtName equals this text goes to that
    // column. The field named Other reaches CustomField8 without an entry being set for it here.
    exportState().customerFields[0] = "Color";
    Write("<TxnID>T'1</TxnID><DataExtRet><OwnerID>0</OwnerID><DataExtName>Color</DataExtName>"
          "<DataExtType>STR255TYPE</DataExtType><DataExtValue>Red</DataExtValue></DataExtRet>"
          "<DataExtRet><OwnerID>0</OwnerID><DataExtName>Other</DataExtName>"
          "<DataExtType>STR255TYPE</DataExtType><DataExtValue>Misc</DataExtValue></DataExtRet>");
    EXPECT_EQ(Rows("SELECT CustomField1, CustomField8 FROM invoice"), std::vector<std::string>{"'Red'|'Misc'"});
}

TEST_F(EntryUpdateTest, ItemGroupLinesGoToTheItemGroupsTableOnlyForAnItemGroup) {
    Table("itemgroup", {"ListID:T20", "Name:T255"});
    for (const char* detail : {"itemgrouplinedetail", "txnitemgrouplinedetail"})
        Table(detail, {"IDKey:T20", "ItemRef_ListID:T20", "ItemRef_FullName:T255", "TxnLineID:T20"});
    // Both tables get the same child, so the table name alone decides where the line goes. A key
    // of its own for each pass shows in the queries below which pass wrote which row, and that
    // neither wrote to both tables.
    for (const char* table : {"itemgroup", "invoice"}) {
        ExportRun run(path, table);
        ExportRow row(run.Table(table));
        Response("<Ret><Name>G</Name><ItemGroupLine><TxnLineID>X</TxnLineID><ItemRef><ListID>I1</ListID><FullName>Bolt</FullName></ItemRef>"
                 "</ItemGroupLine></Ret>");
        UpdateEntryDB(run, reply.first_child().first_child(), row, table, std::string("K-") + table);
    }
    EXPECT_EQ(Rows("SELECT IDKey FROM itemgrouplinedetail"), std::vector<std::string>{"'K-itemgroup'"});
    EXPECT_EQ(Rows("SELECT IDKey FROM txnitemgrouplinedetail"), std::vector<std::string>{"'K-invoice'"});
}

// The members are repeated children of one entry. The old row of G1 has to go, but S2 and S3 must
// not clear the members stored before them, or only Park would be left.
TEST_F(EntryUpdateTest, ASalesTaxGroupKeepsEveryMemberAndOtherGroupsKeepTheirs) {
    Table("itemsalestaxgroup", {"ListID:T20", "Name:T255"});
    Table("itemsalestaxgrouplinedetail", {"IDKey:T20", "ItemSalesTaxRef_ListID:T20", "ItemSalesTaxRef_FullName:T255"});
    Execute("INSERT INTO itemsalestaxgrouplinedetail (IDKey, ItemSalesTaxRef_ListID) VALUES ('G1', 'old'), "
            "('G2', 'kept')");
    ExportRun run(path, "ItemSalesTaxGroup");
    ExportRow row(run.Table("itemsalestaxgroup"));
    Response("<ItemSalesTaxGroupRet><ListID>G1</ListID><Name>County</Name>"
             "<ItemSalesTaxRef><ListID>S1</ListID><FullName>State</FullName></ItemSalesTaxRef>"
             "<ItemSalesTaxRef><ListID>S2</ListID><FullName>City</FullName></ItemSalesTaxRef>"
             "<ItemSalesTaxRef><ListID>S3</ListID><FullName>Park</FullName></ItemSalesTaxRef></ItemSalesTaxGroupRet>");
    UpdateEntryDB(run, reply.first_child().first_child(), row, "itemsalestaxgroup", "G1");
    // run and row are still alive here, so the rows must be in the tables by the time
    // UpdateEntryDB returns, not just after the destructors have run.
    EXPECT_EQ(Rows("SELECT IDKey, ItemSalesTaxRef_ListID FROM itemsalestaxgrouplinedetail ORDER BY rowid"),
              (std::vector<std::string>{"'G2'|'kept'", "'G1'|'S1'", "'G1'|'S2'", "'G1'|'S3'"}));
    EXPECT_EQ(Rows("SELECT ListID, Name FROM itemsalestaxgroup"), std::vector<std::string>{"'G1'|'County'"});
}

}  // namespace
