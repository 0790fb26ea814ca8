// The deliverable BrixCal: the shared library loads with every symbol resolved and a host
// can create a working control from it by its class, which is what registering it meant.
#include <QLibrary>
#include <QMetaClassInfo>
#include <QMetaObject>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

TEST(BrixCalLibrary, LoadingTheLibraryMakesTheControlCreatable) {
    QLibrary library(QString::fromUtf8(QV_BRIXCAL_LIBRARY));
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();

    // The control's meta-object, exported under its C++ (Itanium ABI) name.
    auto* meta =
        reinterpret_cast<const QMetaObject*>(library.resolve("_ZN17CBrixCalendarCtrl16staticMetaObjectE"));
    ASSERT_NE(meta, nullptr);
    EXPECT_STREQ(meta->className(), "CBrixCalendarCtrl");
    auto classInfo = [meta](const char* name) {
        return meta->classInfo(meta->indexOfClassInfo(name)).value();
    };
    EXPECT_STREQ(classInfo("ClassID"), "{8937E543-064B-11D0-BE3E-444553540000}");
    EXPECT_STREQ(classInfo("ProgID"), "BRIXCALENDAR.BrixCalendarCtrl.1");

    std::unique_ptr<QObject> control(meta->newInstance(Q_ARG(QWidget*, nullptr)));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->property("Month").toInt(), 1);
    EXPECT_EQ(control->property("Year").toInt(), 1900);
    control->setProperty("Year", 2006);
    control->setProperty("Month", 12);
    EXPECT_TRUE(QMetaObject::invokeMethod(control.get(), "AddDate", Q_ARG(QString, "12/5/2006")));
    EXPECT_TRUE(QMetaObject::invokeMethod(control.get(), "ClearSelectedDates"));
    EXPECT_EQ(control->property("Month").toInt(), 12);
    control.reset();
    // The library stays loaded: Qt may still hold its meta-object.
}
