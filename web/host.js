// The page's host object: what an app around the game would do for it. Each method takes one
// string, as the methods of the Android host class do (docs/host-bridge.md). This default host
// logs each call, grants the login, plays no advertising and reports every rewarded video as
// watched; answers go back through the program's unspool_host_answer on a later tick.
(function () {
  var calls = [];
  function answer(receiver, method, argument) {
    setTimeout(function () {
      Module.ccall('unspool_host_answer', null, ['string', 'string', 'string'], [receiver, method, argument]);
    }, 0);
  }
  function logged(name, body) {
    return function (argument) {
      calls.push({ method: name, argument: argument });
      console.log('host: ' + name + '(' + JSON.stringify(argument) + ')');
      if (body) body(argument);
    };
  }
  window.unspoolHost = {
    calls: calls,
    InitSdk: logged('InitSdk'),
    ShowBanner: logged('ShowBanner'),
    HideBanner: logged('HideBanner'),
    ShowInsert: logged('ShowInsert'),
    ShowRewardVideo: logged('ShowRewardVideo', function () { answer('AdHandler', 'OnVideoReward', 'true'); }),
    TrackEvent: logged('TrackEvent'),
    Shake: logged('Shake', function () { if (navigator.vibrate) navigator.vibrate(60); }),
    ShowRateBox: logged('ShowRateBox'),
    CheckLogin: logged('CheckLogin', function () { answer('AdHandler', 'OnCheck', 'false'); }),
    Login: logged('Login', function () { answer('AdHandler', 'OnLogin', 'true'); }),
  };
})();
