/*
 * Carries the options between the settings file, the page's controls and the workspace. The edits
 * and buttons hold the current texts and choices, while fonts and curve colours live in the
 * workspace's appearance, so a save reads from both. LoadSettings fills the controls, whose change
 * handlers, bound in the constructor, pass values on to the workspace. It ends by taking two
 * snapshots: the file as read, and the same with this window's keys written in.
 * PrepareSaveSettings compares both with the present values and the file on disk, and SaveSettings
 * writes the resulting plan.
 */
#include "app/pages/OptionsPresenter.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QRadioButton>
#include <cstdint>

#include "app/pages/OptionsPage.h"
#include "app/pages/PageBinder.h"
#include "app/widgets/Dialogs.h"
#include "app/widgets/NumberEdits.h"
#include "app/widgets/QtText.h"
#include "app/widgets/UpDown.h"
#include "app/pages/Workspace.h"
#include "inputs/IniFile.h"
#include "inputs/TrainSettings.h"
#include "numtext/Convert.h"
#include "numtext/NumberText.h"
#include "plotgl/GlyphAtlas.h"

namespace vantrel::app {

namespace {

struct NamedColor {
    std::uint32_t value;
    const char* name;
};

// Colour values 0x00BBGGRR; system colours are 0xFF000000 plus their index.
constexpr NamedColor kNamedColors[] = {
    {0x000000, "clBlack"},        {0x000080, "clMaroon"},      {0x008000, "clGreen"},
    {0x008080, "clOlive"},        {0x800000, "clNavy"},        {0x800080, "clPurple"},
    {0x808000, "clTeal"},         {0x808080, "clGray"},        {0xC0C0C0, "clSilver"},
    {0x0000FF, "clRed"},          {0x00FF00, "clLime"},        {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},         {0xFF00FF, "clFuchsia"},     {0xFFFF00, "clAqua"},
    {0xFFFFFF, "clWhite"},        {0xC0DCC0, "clMoneyGreen"},  {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"},        {0xA4A0A0, "clMedGray"},     {0x1FFFFFFF, "clNone"},
    {0x20000000, "clDefault"},    {0xFF000000, "clScrollBar"}, {0xFF000001, "clBackground"},
    {0xFF000002, "clActiveCaption"}, {0xFF000003, "clInactiveCaption"}, {0xFF000004, "clMenu"},
    {0xFF000005, "clWindow"},     {0xFF000006, "clWindowFrame"}, {0xFF000007, "clMenuText"},
    {0xFF000008, "clWindowText"}, {0xFF000009, "clCaptionText"}, {0xFF00000A, "clActiveBorder"},
    {0xFF00000B, "clInactiveBorder"}, {0xFF00000C, "clAppWorkSpace"}, {0xFF00000D, "clHighlight"},
    {0xFF00000E, "clHighlightText"}, {0xFF00000F, "clBtnFace"}, {0xFF000010, "clBtnShadow"},
    {0xFF000011, "clGrayText"},   {0xFF000012, "clBtnText"},   {0xFF000013, "clInactiveCaptionText"},
    {0xFF000014, "clBtnHighlight"}, {0xFF000015, "cl3DDkShadow"}, {0xFF000016, "cl3DLight"},
    {0xFF000017, "clInfoText"},   {0xFF000018, "clInfoBk"},    {0xFF00001A, "clHotLight"},
    {0xFF00001B, "clGradientActiveCaption"}, {0xFF00001C, "clGradientInactiveCaption"},
    {0xFF00001D, "clMenuHighlight"}, {0xFF00001E, "clMenuBar"},
};

// Limits given to UpDown1 when the settings are loaded. ScaleChanged does not apply them: a number
// typed into the edit goes to the workspace as parsed.
constexpr int kScaleMin = 1;
constexpr int kScaleMax = 100;

}  // namespace

QString ColorName(long long color) {
    // Keeping the low 32 bits lets a sign-extended system colour match the table: -16777208
    // becomes 0xFF000008, "clWindowText".
    const auto value = static_cast<std::uint32_t>(color);
    for (const NamedColor& named : kNamedColors)
        if (named.value == value) return QString::fromLatin1(named.name);
    // Pads to eight digits with zeros, in lower case: 0xABCDEF gives "$00abcdef".
    return QStringLiteral("$%1").arg(value, 8, 16, QLatin1Char('0'));
}

QString FontCaption(const FontSettings& font) {
    return ToQ(font.Name) + QLatin1Char(' ') + QString::number(font.Size) + QLatin1Char(' ') +
           ColorName(font.Color);
}

void ShowFontOnLabel(QLabel* label, const FontSettings& font) {
    label->setText(FontCaption(font));
    // Starts from the label's own font and passes on just the style bits; the name, size and
    // colour appear in the caption text alone.
    QFont shown = label->font();
    plot::gl::ApplyFontStyle(shown, font.Style);
    label->setFont(shown);
}

OptionsPresenter::OptionsPresenter(OptionsPage& page, Workspace& workspace, const HandlerGuard& guard,
                                   char separator)
    : page_(page), workspace_(workspace), guard_(guard), separator_(separator) {
    // Connecting a signal emits nothing, so the controls' initial states reach the workspace
    // through the SyncOptions call that follows. The binder may be a temporary because the
    // connections keep a pointer to the guard, not to the binder; the guard must therefore outlive
    // them.
    Bind(PageBinder(*this, guard_));
    SyncOptions();
}

// EditInitChainage gets a filter but no change handler here: its text reaches the route when
// ButtonUpdateParameter runs ApplyTypicalParameters.
void OptionsPresenter::Bind(const PageBinder& binder) {
    binder.TextChanged(page_.EditTitle(), [this] { TitleChanged(); });
    binder.Filter(page_.EditGenericDeceleration(), FilterKind::Plain);
    binder.Filter(page_.EditgenericAcceleration(), FilterKind::Signed);
    binder.Filter(page_.EditInitChainage(), FilterKind::Signed);
    binder.Filter(page_.EditGenericVisibility(), FilterKind::Signed);
    binder.Filter(page_.EditGenericReactionTime(), FilterKind::Plain);
    binder.TextChanged(page_.EditScale(), [this] { ScaleChanged(); });
    binder.Click(page_.ButtonUpdateParameter(), [this] { ApplyTypicalParameters(); });
    binder.Click(page_.ButtonChangeFont(), [this] { ChooseFont(plot::FontSlot::Plot); });
    binder.Click(page_.ButtonChangeFontTitle(), [this] { ChooseFont(plot::FontSlot::Title); });
    binder.Click(page_.ButtonUpdateColors(), [this] { UpdateColors(); });
    // What the other pages read follows the controls.
    for (QLineEdit* edit : {page_.EditGeneralStep(), page_.EditgenericAcceleration(), page_.EditGenericDeceleration(),
                            page_.EditGenericVisibility(), page_.EditGenericReactionTime()})
        binder.TextChanged(edit, [this] { SyncOptions(); });
    binder.On(page_.CheckBoxCompressed(), &QCheckBox::toggled, [this](bool) { SyncOptions(); });
    // The list type is spelled out because check boxes and radio buttons are different pointer
    // types, from which a bare braced list could not deduce one. The handler ignores the toggled
    // state and rereads the controls.
    for (QAbstractButton* chart : std::initializer_list<QAbstractButton*>{
             page_.CheckBoxFitNewRoute(), page_.CheckBoxGrid(), page_.CheckBoxLimit(), page_.RadioButtonSpeedMs(),
             page_.RadioButtonSpeedKmh(), page_.RadioButtonTwoPanels(), page_.RadioButtonOneView(),
             page_.CheckBoxRegimeColours()})
        binder.On(chart, &QAbstractButton::toggled, [this](bool) { SyncOptions(); });
}

ChartSettings OptionsPresenter::CurrentChart() const {
    ChartSettings chart;
    chart.FitNewRoute = page_.CheckBoxFitNewRoute()->isChecked();
    chart.Grid = page_.CheckBoxGrid()->isChecked();
    chart.Limit = page_.CheckBoxLimit()->isChecked();
    // Metres per second is also the result when neither button is checked.
    chart.Unit = page_.RadioButtonSpeedKmh()->isChecked() ? SpeedUnit::KilometresPerHour : SpeedUnit::MetresPerSecond;
    return chart;
}

// A setChecked that changes a state emits toggled, so SyncOptions can run while the later controls
// still show old values; the run after the last change leaves the workspace right. Just the wanted
// speed button is checked, which relies on the two being exclusive.
void OptionsPresenter::ShowChart(const ChartSettings& chart) {
    page_.CheckBoxFitNewRoute()->setChecked(chart.FitNewRoute);
    page_.CheckBoxGrid()->setChecked(chart.Grid);
    page_.CheckBoxLimit()->setChecked(chart.Limit);
    (chart.Unit == SpeedUnit::KilometresPerHour ? page_.RadioButtonSpeedKmh() : page_.RadioButtonSpeedMs())
        ->setChecked(true);
}

// Copies the whole state on each change instead of the one control that changed. The step and the
// typical parameters go over as unparsed text, so a half-typed number raises no error here.
void OptionsPresenter::SyncOptions() {
    WorkspaceOptions& options = workspace_.Options();
    options.Compressed = page_.CheckBoxCompressed()->isChecked();
    options.Step = ToStd(page_.EditGeneralStep()->text());
    // Filled by position: acceleration, deceleration, visibility, reaction time. Swapping two
    // lines would still compile and mix up the values.
    options.Typical = TypicalParameterTexts{ToStd(page_.EditgenericAcceleration()->text()),
                                            ToStd(page_.EditGenericDeceleration()->text()),
                                            ToStd(page_.EditGenericVisibility()->text()),
                                            ToStd(page_.EditGenericReactionTime()->text())};
    workspace_.SetChartOptions(CurrentChart());
    workspace_.SetChartLayout(CurrentLayout());
    workspace_.SetRegimeColours(page_.CheckBoxRegimeColours()->isChecked());
}

ChartLayout OptionsPresenter::CurrentLayout() const {
    return page_.RadioButtonOneView()->isChecked() ? ChartLayout::OneView : ChartLayout::TwoPanels;
}

// ---- The settings file ----------------------------------------------------------

void OptionsPresenter::LoadSettings(const QString& path) {
    IniFile ini;
    try {
        ini.Load(ToStd(path));
    } catch (const std::exception& e) {
        // The options start from their defaults; the file is written anew at close.
        guard_.Dialogs().ShowError(ToQ(e.what()));
        // Drops anything Load put in before it threw, so no part of an unreadable file mixes with
        // the defaults.
        ini = IniFile();
    }
    // Kept before the page is touched: this is the state of the file that PrepareSaveSettings
    // later compares with the disk.
    settingsRead_ = ini;
    // Read again below after SetFont and SetCurveColors, so this must refer to the live
    // appearance, not to a copy taken before those calls.
    const plot::PlotAppearance& look = workspace_.Appearance();
    SettingsValues defaults;
    defaults.Font = look.PlotFont;
    defaults.TitleFont = look.TitleFont;
    const SettingsValues values = ReadSettings(ini, defaults, separator_);
    // The Train page reads its file at start-up (TrainPresenter::StartWith).
    const TrainSettings train = ReadTrainSettings(ini);
    // Stored in the workspace, not in this page's controls; WriteSettingsInto reads both values
    // back from there.
    workspace_.Train().File = train.File;
    workspace_.Train().Use = train.Use;

    // Each text passes its edit's change handler.
    SetEditText(page_.EditgenericAcceleration(), ToQ(values.Acceleration));
    SetEditText(page_.EditGenericDeceleration(), ToQ(values.Deceleration));
    SetEditText(page_.EditInitChainage(), ToQ(values.InitChainage));
    SetEditText(page_.EditGenericVisibility(), ToQ(values.Visibility));
    SetEditText(page_.EditGenericReactionTime(), ToQ(values.ReactionTime));
    SetEditText(page_.EditGeneralStep(), ToQ(values.Step));
    SetEditText(page_.EditTitle(), ToQ(values.Title));

    workspace_.SetFont(plot::FontSlot::Plot, values.Font);
    ShowFontOnLabel(page_.LabelFont(), look.PlotFont);

    // The range goes in first, so the position is set with the limits 1 and 100 already in place.
    page_.UpDown1()->SetRange(kScaleMin, kScaleMax);
    page_.UpDown1()->SetPosition(ScalePosition(values.Scale));

    workspace_.SetFont(plot::FontSlot::Title, values.TitleFont);
    ShowFontOnLabel(page_.LabelFontTitle(), look.TitleFont);

    workspace_.SetCurveColors(values.TimeSpeedColor, values.SpaceSpeedColor);
    // One pass per colour component. The texts come from the appearance just set, so the edits
    // show what the workspace holds.
    for (int i = 0; i < 3; ++i) {
        const auto c = static_cast<std::size_t>(i);
        SetEditText(page_.EditColCTS(i), ToQ(numtext::FormatGeneral(look.TimeSpeedColor[c], 15, separator_)));
        SetEditText(page_.EditColCSS(i), ToQ(numtext::FormatGeneral(look.SpaceSpeedColor[c], 15, separator_)));
    }

    // A control that already has the loaded state emits no toggled signal. That is enough, since
    // the constructor's SyncOptions has already passed that state on.
    page_.CheckBoxCompressed()->setChecked(values.Compressed);
    ShowChart(ReadChartSettings(ini, ChartSettings{}));
    (ReadChartLayout(ini, ChartLayout::TwoPanels) == ChartLayout::OneView ? page_.RadioButtonOneView()
                                                                           : page_.RadioButtonTwoPanels())
        ->setChecked(true);
    page_.CheckBoxRegimeColours()->setChecked(ReadRegimeColours(ini, true));
    // textChanged is not emitted when the loaded title equals the text already in the edit, so the
    // title is set here explicitly.
    workspace_.SetTitle(ToStd(page_.EditTitle()->text()));

    // Must stay after the last control is set. A value loaded later would be absent from this
    // snapshot and look like a change made by the user. If the file lacks a key this window
    // writes, settingsRead_ lacks it too, while settingsAtRead_ has it with its starting value.
    settingsAtRead_ = settingsRead_;
    WriteSettingsInto(settingsAtRead_);
}

// Fonts and colours come from the appearance, so a colour text typed without pressing
// ButtonUpdateColors is not part of the result.
SettingsValues OptionsPresenter::CurrentValues() const {
    const plot::PlotAppearance& look = workspace_.Appearance();
    SettingsValues values;
    values.Acceleration = ToStd(page_.EditgenericAcceleration()->text());
    values.Deceleration = ToStd(page_.EditGenericDeceleration()->text());
    values.InitChainage = ToStd(page_.EditInitChainage()->text());
    values.Visibility = ToStd(page_.EditGenericVisibility()->text());
    values.ReactionTime = ToStd(page_.EditGenericReactionTime()->text());
    values.Title = ToStd(page_.EditTitle()->text());
    values.Step = ToStd(page_.EditGeneralStep()->text());
    values.Font = look.PlotFont;
    values.Scale = ToStd(page_.EditScale()->text());
    values.TitleFont = look.TitleFont;
    values.TimeSpeedColor = look.TimeSpeedColor;
    values.SpaceSpeedColor = look.SpaceSpeedColor;
    values.Compressed = page_.CheckBoxCompressed()->isChecked();
    return values;
}

// Serves both the snapshot in LoadSettings and the wanted state in PrepareSaveSettings, so the two
// differ only where a value changed in between. A new setting needs its write here and its read in
// LoadSettings.
void OptionsPresenter::WriteSettingsInto(IniFile& ini) const {
    WriteSettings(ini, CurrentValues(), separator_);
    WriteChartSettings(ini, CurrentChart());
    WriteChartLayout(ini, CurrentLayout());
    WriteRegimeColours(ini, page_.CheckBoxRegimeColours()->isChecked());
    WriteTrainSettings(ini, {workspace_.Train().File, workspace_.Train().Use});
}

OptionsPresenter::SettingsSave OptionsPresenter::PrepareSaveSettings(const QString& path) const {
    SettingsSave save;
    // Keys the program does not know stay in the file.
    save.Disk.Load(ToStd(path));
    // Starts from the file as this window read it, not from the disk, so that another program's
    // changes do not appear as this window's own.
    IniFile wanted = settingsRead_;
    WriteSettingsInto(wanted);
    save.Plan = PlanSettingsWrite(settingsRead_, settingsAtRead_, wanted, save.Disk);
    return save;
}

QString OptionsPresenter::ConflictQuestion(const QString& path, const SettingsWritePlan& plan) {
    QStringList keys;
    // A key Grid in section Plot is listed as "Grid (Plot)".
    for (const IniFile::Entry& entry : plan.Conflicts)
        keys << QStringLiteral("%1 (%2)").arg(ToQ(entry.Key), ToQ(entry.Section));
    // Both texts go in through one arg call, so a "%2" inside the path is left as it is; chained
    // calls would replace it.
    return QStringLiteral("The settings file \"%1\" was changed by another window or program since this window "
                          "read it, and this window changed %2 too.\n"
                          "Overwrite them with this window's settings?\n\n"
                          "Yes: overwrite them.  No: keep the file as it is.  Cancel: do not close.")
        .arg(path, keys.join(QStringLiteral(", ")));
}

void OptionsPresenter::SaveSettings(const QString& path, const SettingsSave& save) {
    // An empty plan leaves the file untouched.
    if (save.Plan.Write.empty()) return;
    const IniFile written = ApplySettingsWrite(save.Disk, save.Plan);
    written.Save(ToStd(path));
    // Reached only when Save has not thrown, so after a failed write the snapshot still describes
    // the earlier file.
    settingsRead_ = written;
}

// ---- The page's operations ---------------------------------------------------------

bool OptionsPresenter::ApplyTypicalParameters() {
    if (workspace_.Run() == nullptr) return false;
    // The order matters: index 2 is the chainage used below.
    const QLineEdit* edits[] = {page_.EditgenericAcceleration(), page_.EditGenericDeceleration(),
                                page_.EditInitChainage(), page_.EditGenericReactionTime(),
                                page_.EditGenericVisibility()};
    long double values[5] = {};
    // The first text that fails ends the check. If the fourth is not a number, the chainage stays
    // unchanged even though its own text parsed.
    for (int i = 0; i < 5; ++i) {
        if (!numtext::TryParse(ToStd(edits[i]->text()), separator_, values[i])) {
            guard_.Dialogs().ShowMessage(QStringLiteral("Conversion Error"));
            return false;
        }
    }
    // The other four numbers are only checked; their texts reach the workspace through
    // SyncOptions.
    workspace_.SetInitialChainage(values[2]);
    return true;
}

// Runs at each change of the text. A text that does not parse throws before SetPlotScale, so the
// previous scale stays.
void OptionsPresenter::ScaleChanged() {
    workspace_.SetPlotScale(StrToFloat(ToStd(page_.EditScale()->text()), separator_));
}

void OptionsPresenter::TitleChanged() { workspace_.SetTitle(ToStd(page_.EditTitle()->text())); }

void OptionsPresenter::ChooseFont(plot::FontSlot slot) {
    const std::optional<FontSettings> chosen = guard_.Dialogs().ChooseFont(fontDialogFont_);
    // Without a choice the remembered font, the workspace and the label stay as they were.
    if (!chosen) return;
    fontDialogFont_ = *chosen;
    // Not redrawn: the texts take the new glyphs now, their sizes and
    // offsets at the next redraw.
    workspace_.SetFont(slot, *chosen);
    ShowFontOnLabel(slot == plot::FontSlot::Plot ? page_.LabelFont() : page_.LabelFontTitle(), *chosen);
}

// Works on copies and hands both curves over in one call, so an exception while reading the edits
// leaves the appearance unchanged.
void OptionsPresenter::UpdateColors() {
    const plot::PlotAppearance& look = workspace_.Appearance();
    ColorComponents timeSpeed = look.TimeSpeedColor;
    ColorComponents spaceSpeed = look.SpaceSpeedColor;
    const auto update = [this](ColorComponents& color, auto editOf) {
        for (int i = 0; i < 3; ++i) {
            // A reference into the caller's copy, so the assignment below changes timeSpeed or
            // spaceSpeed directly.
            float& component = color[static_cast<std::size_t>(i)];
            component = plot::ColorComponentFromText(ToStd(editOf(i)->text()), separator_, component);
        }
    };
    update(timeSpeed, [this](int i) { return page_.EditColCTS(i); });
    update(spaceSpeed, [this](int i) { return page_.EditColCSS(i); });
    workspace_.SetCurveColors(timeSpeed, spaceSpeed);
}

}  // namespace vantrel::app
