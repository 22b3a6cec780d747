#pragma once

#include "editor/presenters/IPresenter.h"
#include "editor/views/ITextEditor.h"
#include "plugin/core/values/IStringValue.h"

#include <memory>

namespace fenvox::reverb::core
{
/** Writes every edit of a text field into a string value. */
class TextEditorPresenter final : public IPresenter, public ITextEditor::Listener
{
public:
    TextEditorPresenter (std::unique_ptr<ITextEditor> editor, IStringValue& target);
    ~TextEditorPresenter() override;

private:
    void onTextChanged (const std::string& utf8) override;

    std::unique_ptr<ITextEditor> editor;
    IStringValue& target;
};
} // namespace fenvox::reverb::core
