// The parental gate: a sum written in words, which a grown-up answers in digits and a child who
// cannot read yet cannot. A new sum every time; a wrong answer lets nothing through.

const WORDS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
  "ten", "eleven", "twelve"];

// Two numbers from 3 to 12: answers from 6 to 24, mostly of two digits, never hit by one tap.
export function newSum(random = Math.random) {
  const pick = () => 3 + Math.floor(random() * 10);
  const a = pick(), b = pick();
  return { question: `What is ${WORDS[a]} plus ${WORDS[b]}?`, answer: a + b };
}

// Asks in <dialog id="parental-gate"> (one text input, one button) before `purpose` ("to open
// the page with more games"). On the right answer `onPass()` runs at once, inside the grown-up's
// own tap (so a browser lets it open a window), and may return a line to show before the gate
// closes. Resolves to whether the answer was right; closing the dialog is a wrong answer.
export function askParentalGate(purpose, onPass) {
  const dialog = document.getElementById("parental-gate");
  const form = dialog.querySelector("form");
  const text = dialog.querySelector("p");
  const input = dialog.querySelector("input");
  const button = dialog.querySelector("button");
  const sum = newSum();
  text.textContent = `For grown-ups, ${purpose}: ${sum.question} Type the answer in digits.`;
  input.value = "";
  input.hidden = false;
  button.textContent = "OK";
  return new Promise((resolve) => {
    let outcome = null; // once answered: {passed}
    const finish = () => {
      form.removeEventListener("submit", onSubmit);
      dialog.removeEventListener("close", finish);
      if (dialog.open) dialog.close();
      resolve(outcome ? outcome.passed : false);
    };
    const onSubmit = (event) => {
      event.preventDefault();
      if (outcome) return finish();
      const passed = input.value.trim() === String(sum.answer);
      outcome = { passed };
      const said = passed ? onPass() : "That is not the answer, so nothing was done.";
      if (!said) return finish();
      text.textContent = said;
      input.hidden = true;
      button.textContent = "Close";
      button.focus();
    };
    form.addEventListener("submit", onSubmit);
    dialog.addEventListener("close", finish);
    dialog.showModal();
    input.focus();
  });
}
